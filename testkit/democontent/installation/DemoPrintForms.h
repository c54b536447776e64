#pragma once
// The demo print forms: compiled forms below "frw/" in the program folder
// (names in lower case, as the form reader opens them) and the picture
// they show. The master form "ESt1A" has four one-page forms; "Anlage
// Kind" is printed once per child (its record chosen by "formnum"); the tax
// calculation is a document of several pages, no official form.

#include <string>
#include <vector>

namespace democontent {

constexpr const char* kPrintFormFolder = "frw";
constexpr const char* kFormESt1A[] = {"est1a_1.frb", "est1a_2.frb", "est1a_3.frb", "est1a_4.frb"};
constexpr const char* kFormAnlageKind = "anlage_kind.frb";
constexpr const char* kFormSteuerberechnung = "steuerberechnung.frb";
// A raster picture of the tax calculation, below the forms' folder.
constexpr const char* kPrintFormLogo = "logo.png";
constexpr int kPrintFormLogoWidth = 240;
constexpr int kPrintFormLogoHeight = 80;

// Writes the forms and the logo below `programFolder`/frw; false with a
// German reason in `error` when a file cannot be written.
bool writeDemoPrintForms(const std::string& programFolder, std::string& error);

}  // namespace democontent
