#pragma once
// WAV files: 16-bit PCM, one channel, RIFF/WAVE with a "fmt " and a "data"
// chunk, as sound players read them.

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

std::string waveFile(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate = 22050);

// A tone of `milliseconds` at `frequency` Hz, softened at both ends so it
// does not click.
std::vector<std::int16_t> tone(double frequency, int milliseconds, std::uint32_t sampleRate = 22050);

}  // namespace testkit
