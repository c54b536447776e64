/*
 * Produces mono 16-bit PCM WAV bytes from samples, and makes sine tones with linear fades at both
 * ends. waveFile writes a 44-byte header and then the samples, little-endian. tone picks the
 * sample count from the duration and rate and shapes the amplitude per sample.
 */
#include "testkit/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace testkit {

namespace {

void putU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    putU16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

std::string waveFile(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBitsPerSample = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
    std::string out = "RIFF";
    // The RIFF size counts all bytes after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data chunk header, plus the data.
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, kChannels);
    putU32(out, sampleRate);
    // The byte rate: 22050 Hz with 2-byte samples gives 44100.
    putU32(out, sampleRate * kBlockAlign);
    putU16(out, kBlockAlign);
    putU16(out, kBitsPerSample);
    out += "data";
    putU32(out, dataBytes);
    // The unsigned cast keeps the two's complement bits, so -1 is written as FF FF.
    for (std::int16_t sample : samples) putU16(out, static_cast<std::uint16_t>(sample));
    return out;
}

std::vector<std::int16_t> tone(double frequency, int milliseconds, std::uint32_t sampleRate) {
    // Negative durations give no samples; 100 ms at 22050 Hz gives 2205 samples.
    const auto count = static_cast<std::size_t>(std::max(0, milliseconds)) * sampleRate / 1000;
    // Each fade is 10 ms (220 samples at 22050 Hz), but at most half the tone, so the two ramps
    // never overlap.
    const std::size_t fade = std::min<std::size_t>(count / 2, sampleRate / 100);
    const double pi = std::acos(-1.0);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The peak is 0.3 of full scale; the fades scale it linearly to 0, so sample 0 is always
        // silent.
        double level = 0.3;
        if (i < fade) level *= static_cast<double>(i) / fade;
        if (count - i < fade) level *= static_cast<double>(count - i) / fade;
        samples[i] = static_cast<std::int16_t>(level * 32767 * std::sin(2 * pi * frequency * i / sampleRate));
    }
    return samples;
}

}  // namespace testkit
