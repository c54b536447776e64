#pragma once
// What the file dialogs need about a kind of file, and the folders the
// program remembers between runs.
//
// A kind of file is a record of the tax content (a node path, such as
// "/.System.Program.FileTypes.Open") with the children "Filter" (description
// and pattern alternating, separated by "|"), "DefaultExt", "Type" (0 a
// dialog that opens, else one that saves), "Caption" and "LastPath". The
// file operations open, save and convert have the records ".Open", ".Save"
// and ".Convert" below "/.System.Program.FileTypes".
//
// The last work folder and the folder of the last take-over live in the
// settings section "Files", written only while "SavePath" is 1. A folder
// below the home data folder is stored as "<HomeDataDir>/..." so that it
// stays valid when the home data folder moves. A "\" in a stored path is a
// separator. Texts are Windows-1252.

#include <QStringList>

#include <string>

class JVX_FilesAndPaths {
public:
    enum eFileOperation { Open = 0, Save = 1, Convert = 2 };

    JVX_FilesAndPaths() = delete;

    // The record's filter, "No DM-Filter found!" without one; then "||"
    // while the setting "ExternalFileDlg" of "Compatibility" is 1 (default).
    static std::string getFileFilter(const std::string& type);
    // The operation's filter; "No DM-Filter found!" for an unknown operation.
    static std::string getFileFilter(eFileOperation operation);
    // The record's default suffix, "No DM-DefaultExt found!" without one.
    static std::string getDefaultSuffix(const std::string& type);
    static std::string getDefaultSuffix(eFileOperation operation);
    // True for a dialog that saves: a "Type" INT other than 0.
    static bool getType(const std::string& type);
    // The record's caption, else the program's name.
    static std::string getCaption(const std::string& type);
    // The record's last folder, else "".
    static std::string getLastPath(const std::string& type);
    // Stores the folder of the path as the record's last folder.
    static bool setLastPath(const std::string& type, const std::string& path);
    // The STRING at the path, else "".
    static std::string getFilePath(const std::string& path);
    // Writes the text into the node at the path through the gateway.
    static bool setFilePath(const std::string& path, const std::string& value);

    // The descriptions of a filter text (its first, third, ... pieces
    // between "|"), each "/" a blank: the entries of a file dialog, which
    // reads the pattern from the parentheses in each.
    static QStringList convertToQtFileFilter(const std::string& filter);

    // The home data folder, created when it is missing.
    static std::string getHomeDir();
    // The last work folder (the home data folder before there is one),
    // ending in "/"; the current folder when it no longer exists.
    static std::string getLastWorkDir();
    // Remembers the folder of the file path as the last work folder.
    static void setLastWorkDir(const std::string& filePath);
    // The folder of the last take-over, else the home data folder.
    static std::string getConvertPath();
    static void setConvertPath(const std::string& filePath);
    // The path when it exists, else the current folder.
    static std::string getExistingDirectory(const std::string& path);
    // Appends "\" to a non-empty text that ends in neither "\" nor "/".
    static void ensureBackslashEnd(std::string& text);
};
