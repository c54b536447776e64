#pragma once
// The picture of the demo dialogs' picture control, as a still picture
// and as an animation of the same name: the animation plays once (the
// control's loop flag repeats it), so a program that loops it must
// restart it itself.

#include <QImage>

#include <string>
#include <vector>

namespace democontent {

// The name of the picture and the animation in "media/".
constexpr const char* kDemoAnimationName = "logo";
constexpr int kDemoAnimationFrames = 4;

// The frames of the animation; the still picture is the first one.
std::vector<QImage> demoAnimationFrames();
// An animated GIF of frames in at most four colours (the first colour of
// the first frame's palette order: white, navy, orange, grey), each shown
// for the delay in hundredths of a second, played once.
std::string animatedGif(const std::vector<QImage>& frames, int delayCentiseconds);

// Writes "<name>.png" and "<name>.gif" into the picture folder; false when
// a file cannot be written.
bool writeDemoAnimation(const std::string& mediaFolder);

}  // namespace democontent
