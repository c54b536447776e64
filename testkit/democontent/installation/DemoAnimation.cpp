/*
 * Draws the demo animation's frames with Qt and writes them as a PNG of the first frame and as a
 * hand-built animated GIF89a. One four-colour palette serves both as the GIF's global colour table
 * and as the set that paletteIndex maps pixels into.
 */
#include "testkit/democontent/installation/DemoAnimation.h"

#include "services/Encoding.h"

#include <QColor>
#include <QFile>

#include <array>
#include <cstdint>

namespace {

const std::array<QRgb, 4> kPalette = {qRgb(255, 255, 255), qRgb(0, 0, 128), qRgb(255, 140, 0), qRgb(128, 128, 128)};
const int kSize = 32;

int paletteIndex(QRgb colour) {
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i] == (colour | 0xff000000u)) return static_cast<int>(i);
    return 3;
}

void putWord(std::string& out, int value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// Image data without compression: 3-bit codes, a clear code before every
// second pixel, so the code table never grows past the 3-bit width.
std::string imageData(const QImage& frame) {
    const int clear = 4, end = 5, width = 3;
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    const auto putCode = [&](int code) {
        bits |= static_cast<std::uint32_t>(code) << count;
        count += width;
        while (count >= 8) {
            bytes += static_cast<char>(bits & 0xff);
            bits >>= 8;
            count -= 8;
        }
    };
    // Starting at 2 puts a clear code before the very first pixel as well.
    int sinceClear = 2;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if (sinceClear == 2) {
                putCode(clear);
                sinceClear = 0;
            }
            putCode(paletteIndex(frame.pixel(x, y)));
            ++sinceClear;
        }
    putCode(end);
    // For a 32×32 frame, 512 clears, 1024 pixels and one end code make 1537 three-bit codes, or
    // 4611 bits: 576 whole bytes plus this partial one.
    if (count > 0) bytes += static_cast<char>(bits & 0xff);
    // The leading 2 is the LZW minimum code size, which makes 4 the clear code and 5 the end code;
    // the 577 bytes split into sub-blocks of 255, 255 and 67, each led by its length.
    std::string blocks(1, '\x02');
    for (std::size_t at = 0; at < bytes.size(); at += 255) {
        const std::string piece = bytes.substr(at, 255);
        blocks += static_cast<char>(piece.size());
        blocks += piece;
    }
    blocks += '\0';
    return blocks;
}

bool writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
           file.flush();
}

}  // namespace

namespace democontent {

std::vector<QImage> demoAnimationFrames() {
    std::vector<QImage> frames;
    for (int step = 0; step < kDemoAnimationFrames; ++step) {
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(kPalette[0]);
        // A navy disc whose orange ring widens frame by frame.
        const double ring = 6.0 + 2.5 * step;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const double dx = x - 15.5, dy = y - 15.5;
                const double distance = dx * dx + dy * dy;
                // The disc of radius 6 is tested first, so frame 0's ring, radii 4 to 6, stays
                // hidden, while frame 1 shows radii 6.5 to 8.5; grey marks only the border pixels
                // not already navy or orange.
                if (distance <= 36.0) image.setPixel(x, y, kPalette[1]);
                else if (distance <= ring * ring && distance > (ring - 2.0) * (ring - 2.0)) image.setPixel(x, y, kPalette[2]);
                else if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1) image.setPixel(x, y, kPalette[3]);
            }
        frames.push_back(image);
    }
    return frames;
}

std::string animatedGif(const std::vector<QImage>& frames, int delayCentiseconds) {
    // With no frames, the screen is 1×1 and the file holds only the header, the palette and the
    // trailer; otherwise the first frame sets the screen size, and each frame is placed at the
    // origin with its own size.
    const int width = frames.empty() ? 1 : frames.front().width();
    const int height = frames.empty() ? 1 : frames.front().height();
    std::string out = "GIF89a";
    putWord(out, width);
    putWord(out, height);
    // A global table of 4 colours, 2 bits of colour resolution.
    out += '\x91';
    out += '\0';
    out += '\0';
    for (QRgb colour : kPalette) {
        out += static_cast<char>(qRed(colour));
        out += static_cast<char>(qGreen(colour));
        out += static_cast<char>(qBlue(colour));
    }
    for (const QImage& frame : frames) {
        // Graphic control: each frame replaces the one before.
        out += "\x21\xf9\x04";
        out += '\x04';
        // The delay counts hundredths of a second; writeDemoAnimation passes 25, a quarter second
        // per frame.
        putWord(out, delayCentiseconds);
        out += '\0';
        out += '\0';
        out += '\x2c';
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, frame.width());
        putWord(out, frame.height());
        out += '\0';
        out += imageData(frame);
    }
    out += '\x3b';
    return out;
}

bool writeDemoAnimation(const std::string& mediaFolder) {
    const std::vector<QImage> frames = demoAnimationFrames();
    const QString base = Encoding::toQString(mediaFolder) + "/" + kDemoAnimationName;
    // The GIF is written only when the PNG save succeeds.
    return frames.front().save(base + ".png", "PNG") && writeBytes(base + ".gif", animatedGif(frames, 25));
}

}  // namespace democontent
