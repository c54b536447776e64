#pragma once
// Where the current program mode keeps its content: the schema, the
// navigation tree, the help and print-form folders, and the suffix of its
// autosave files. The keys live in the section "ModusEinstellungen",
// normally in the mode's ini file; every accessor asks the settings cache
// on each call, so a mode switch takes effect at once.
//
// A "\" in these paths, as installed files and the defaults write them, is
// a folder separator: the accessors answer with "/". Texts are Windows-1252.

#include <list>
#include <string>

// The section of the mode settings and its keys.
constexpr const char* cszModeSettings = "ModusEinstellungen";
constexpr const char* cszModeAutoSaveSuffix = "AUTOSAVE_SUFFIX";
constexpr const char* cszModeFrwPath = "FRWPATH";
constexpr const char* cszModeHelpPath = "HELPPATH";
constexpr const char* cszModeTdb = "TDB";
constexpr const char* cszModeSchema = "Schema";
// The mode's start parameter, which the start center passes on.
constexpr const char* cszModeParameter = "Parameter";

class cMode {
public:
    static cMode& TheMode();

    cMode(const cMode&) = delete;
    cMode& operator=(const cMode&) = delete;

    // "AUTOSAVE_SUFFIX", default ".w$$".
    std::string GetAutoSaveSuffix() const;
    // "FRWPATH", default "frw": the print forms, below the resource folder.
    std::string GetFrwPath() const;
    // "HELPPATH", default "help": the help files, below the resource folder.
    std::string GetHelpPath() const;
    // "TDB", default empty: the navigation-tree file.
    std::string GetTdbPath() const;
    // "Schema", default "ddf\normal.ddb"; relative to the resource folder.
    std::string GetSchemaFile() const;

    // The resource folder with the help or print-form folder below it,
    // ending with "/". A leading "/" of the setting does not leave the
    // resource folder.
    std::string getFullHelpPath() const;
    std::string getFullFrwPath() const;

private:
    cMode() = default;
};

// Appends the pieces of `text` between the one-character separators to
// `pieces` (not cleared first) and returns how many it appended: "a;b;"
// gives "a", "b" and "", a text without separator gives itself, an empty
// text nothing.
int ParseStrList(const std::string& text, std::list<std::string>& pieces, const std::string& separator);
