#pragma once
// The tax handbook's start page in "help/", the start jingle
// "Sound/StartSound.wav" and the short sounds of the prompts on leaving a
// dialog with open messages of the demo installation.

#include <string>

namespace democontent {

constexpr const char* kStartSoundFile = "Sound/StartSound.wav";
// The leave prompts' sounds, each "Sound/<name>.wav".
constexpr const char* kLeavePromptSounds[] = {"valExitMehrereFehler", "valExitEineMeldung",
                                              "valExitMehrereMeldungen"};

// Below the program folder (local 8-bit); false with a German reason in
// `error`.
bool writeDemoHandbookAndSounds(const std::string& folder, std::string& error);

}  // namespace democontent
