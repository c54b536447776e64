#pragma once
// What the demo installation's status bar shows: the lock of a
// password-protected tax file, shut and open, the sign that opens the
// value information, and the background of the refund display.

#include <QImage>

#include <string>

namespace democontent {

// The picture drawn for the name, or a null image for a name the status bar
// does not draw.
QImage statusBarPicture(const std::string& name);

// The plate behind the refund display: dark and softly shaded, with rounded
// corners, so the light result colours stand out.
constexpr const char* kRefundBackground = "media/erstattung_bkg.svg";
std::string refundBackgroundSvg();

}  // namespace democontent
