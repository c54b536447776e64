#pragma once
// The pictures of the demo print forms: SVG documents that the page
// renderer hands to svgraster. Variant 0 is the one the demo content ships;
// the others differ in their rows and texts, for a benchmark over several
// pictures.

#include <string>

namespace democontent {

// Width and height of every variant, in user units.
constexpr int kFormPictureWidth = 200;
constexpr int kFormPictureHeight = 60;

// The SVG document (UTF-8) of one variant.
std::string formPictureSvg(int variant);

// Writes variant 0 as kFormPicture below `folder`; false when it cannot.
bool writeFormPicture(const std::string& folder);

}  // namespace democontent
