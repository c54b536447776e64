#pragma once
// The pictures and font settings of the demo installation: a small PNG in
// the picture container "media/images_mac.cnt" for every picture the
// program asks for by name (the status bar's drawn as what they show), the
// refund display's background and the animation in "media/", the picture
// info file "images.ini" with one alias, and "Fonts.ini" in the program
// folder.

#include <string>
#include <vector>

namespace democontent {

constexpr const char* kDemoPictureContainer = "images_mac.cnt";

// The picture names the program asks for literally, without ".png".
const std::vector<std::string>& demoPictureNames();

// The name "images.ini" maps to another picture, and that picture.
constexpr const char* kDemoPictureAlias = "startbild";
constexpr const char* kDemoPictureAliasTarget = "about-header";
// The start window overlay placed by "images.ini" (at 20, 30).
constexpr const char* kStartWindowOverlayMoved = "einblender_vorweg";

// Writes the pictures, "media/images.ini" and "Fonts.ini" below the
// program folder (local 8-bit); false with a German reason in `error`.
bool writeDemoMedia(const std::string& folder, std::string& error);

}  // namespace democontent
