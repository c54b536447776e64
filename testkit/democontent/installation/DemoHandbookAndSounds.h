#pragma once
// The tax handbook's start page in "help/" and the start jingle
// "Sound/StartSound.wav" of the demo installation.

#include <string>

namespace democontent {

constexpr const char* kStartSoundFile = "Sound/StartSound.wav";

// Below the program folder (local 8-bit); false with a German reason in
// `error`.
bool writeDemoHandbookAndSounds(const std::string& folder, std::string& error);

}  // namespace democontent
