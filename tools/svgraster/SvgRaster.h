#pragma once
// Renders one SVG picture into a PNG file four times its size.

#include <QString>

namespace svgraster {

// Each side of the PNG is the picture's default size (its width and height
// in user units, else its view box) times this.
constexpr int kScale = 4;
// A larger side is refused: the picture would take gigabytes to render.
constexpr int kMaxSide = 16384;

// Renders `source` (a local path or a file URL) into the PNG file `target`,
// creating its folder. The PNG goes to target + ".tmp.png" first and takes
// the target's place by one rename only when complete, so an earlier target
// stays untouched on any failure. False with one line of reason in `error`
// when nothing was written.
bool createPng(const QString& source, const QString& target, QString& error);

}  // namespace svgraster
