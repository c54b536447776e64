#pragma once
// The path value used for every file and folder: a path split into share,
// drive, directory, file name and extension. Both the backslash and '/' are
// read as separators, '/' is written. Directory symbols in angle brackets
// are expanded through the process-wide directory environment at every
// parse. Texts are Windows-1252; every call into the operating system gets
// the path in the file-system encoding.

#include "services/DMTime.h"

#include <string>

class DMFileEnvironment;

class DMFileName {
public:
    // The separators read; '/' is the one written.
    static constexpr const char* sm_dirSeparators = "\\/";
    static constexpr char sm_extensionChar = '.';
    static constexpr char sm_dirSeparatorChar = '/';

    // The process-wide environment that expands symbols and holds the base
    // directory for relative and absolute conversions. Created on first use
    // so that names parsed during static initialisation find it built.
    static DMFileEnvironment& GlobalFileEnvironment;

    DMFileName() = default;
    DMFileName(const std::string& text);
    DMFileName(const char* text);

    // Fills the parts from the text. Share and drive are set only when the
    // text has one, the directory only when it has a separator, so a caller
    // that reuses a name calls clear() first.
    void parse(const std::string& text);
    void clear();
    // Makes the name denote the folder of the text (empty file name).
    void setFullPath(const std::string& text);
    // Takes name and extension from the text; a relative sub-path in the
    // text moves into the directory.
    void setFileName(const std::string& text);
    // Appends a relative name to a folder name; false (and no change) when
    // this name already has a file name or the other is absolute.
    bool add(const DMFileName& other);

    std::string getFullPath() const;
    std::string compose() const;
    std::string normalizedString() const;
    std::string asString(char separator) const;
    std::string asRelPathString() const;
    std::string asParmeterisedString(const std::string& symbol) const;

    bool isUNCPath() const;
    bool isDrivePath() const;
    bool isDriveRelPath() const;
    bool isAbsPath() const;
    bool isValid() const;

    // Both return whether the name has the wanted form afterwards.
    bool makeAbsPath(bool useBaseDir);
    bool makeRelPath();

    bool exists() const;
    DMTime getFileTime() const;
    bool isWritable() const;

    // Paths on this platform differ by case, so equality compares the
    // composed paths byte by byte, separators unified.
    bool operator==(const DMFileName& other) const;
    bool operator!=(const DMFileName& other) const { return !(*this == other); }

    static bool isDirSeparator(char c);
    static bool hasTrailingDirSeparator(const std::string& text);
    static void addTrailingDirSeparator(std::string& text);
    static void removeTrailingDirSeparator(std::string& text);
    static std::string getLeftDir(const std::string& text, std::string::size_type position);
    static void removeRedundantPathElements(std::string& text);
    static void removeRedundantDirSeperators(std::string& text);
    // ASCII letters upper-cased, every separator written as '/'.
    static std::string getNormalizedString(const std::string& text);
    static DMFileEnvironment& getGlobalFileEnvironment();
    static DMFileEnvironment& getGlobalFileEnv() { return getGlobalFileEnvironment(); }

    std::string m_share;
    std::string m_drive;
    std::string m_directory;
    std::string m_fileName;
    std::string m_extension;
};
