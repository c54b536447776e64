#pragma once
// A path on disk as a value: the path text with '/' separators, split on
// demand into drive, directory, name and extension, with the file-system
// questions and operations the program asks of a path. Texts are
// Windows-1252; every path reaches the operating system in the file-system
// encoding. Nothing throws; failures come back as results.
//
// Every query of a part splits the path anew, and a split asks the file
// system whether the path is a folder (a folder path splits into a directory
// part only). Code that needs several parts of one path in a loop should
// take them once.

#include <string>
#include <vector>

class FilePath {
public:
    FilePath() = default;
    // Backslashes become '/'.
    FilePath(const std::string& path);
    FilePath(const char* path);
    FilePath(const FilePath& other);
    FilePath& operator=(const FilePath& other);
    FilePath& operator=(const std::string& path);
    FilePath& operator=(const char* path);
    virtual ~FilePath();

    const std::string& asString() const { return m_path; }
    const std::string& normalizedString() const { return m_path; }
    const std::string& getShortPath() const { return m_path; }
    const char* c_str() const { return m_path.c_str(); }
    bool empty() const { return m_path.empty(); }
    bool isAbsolute() const { return !m_path.empty() && m_path[0] == '/'; }
    // Network paths are not recognised on this platform.
    bool isUNC() const { return false; }

    bool isDirectory() const;
    bool exists() const;

    // 0 when there is no drive part.
    char getDrive() const;
    // With its trailing '/'; empty when there is none.
    std::string getDirectory() const;
    std::string getPath() const { return getDirectory(); }
    // The name without its extension.
    std::string getPrefix() const;
    // The extension without its '.'.
    std::string getSuffix() const;
    // Name and extension.
    std::string getName() const;
    // The folder above the directory part; empty when that part has no
    // folder above it further in than position 3 ("/ab/" and above).
    FilePath getParentPath() const;
    // This path when nothing exists under it, else the first free
    // name + "_1" ... "_31999" beside it; empty when none is free.
    FilePath getUnique() const;
    // The path shortened to `width` characters by "..." in front of its
    // tail (behind the drive head when there is a drive).
    std::string getDisplayString(int width) const;

    // Paths on this platform compare case-sensitively.
    bool operator==(const FilePath& other) const { return m_path == other.m_path; }
    bool operator==(const std::string& other) const;
    bool operator==(const char* other) const { return *this == std::string(other ? other : ""); }
    bool operator!=(const FilePath& other) const { return !(*this == other); }

    // The process's working directory.
    static std::string getCWD();

    // Each rebuilds the path from its parts; a null argument changes nothing.
    void setDirectory(const char* directory);
    void setDirectory(const std::string& directory) { setDirectory(directory.c_str()); }
    void setPrefix(const char* prefix);
    void setPrefix(const std::string& prefix) { setPrefix(prefix.c_str()); }
    // With or without the leading '.'.
    void setSuffix(const char* suffix);
    void setSuffix(const std::string& suffix) { setSuffix(suffix.c_str()); }
    // The text after the last '.' becomes the extension.
    void setName(const char* name);
    void setName(const std::string& name) { setName(name.c_str()); }
    void setDrive(char drive);
    void selectDrive() {}
    // Appends a sub-path (one leading '/' skipped) to the directory part.
    void addPath(const char* subPath);
    void addPath(const std::string& subPath) { addPath(subPath.c_str()); }

    // Creates the folders of the directory part. A last part without a
    // trailing '/' counts as a file name. True when the folder exists after.
    bool makeDir() const;
    // Creates the sub-folder prefix + a fresh UUID in the directory part;
    // on success `name` gets its name and this path names the new folder.
    bool makeUniqueDir(const std::string& prefix, std::string& name);
    // A relative path is put below the base's directory part.
    bool makeRelativeTo(const FilePath& base);
    // When this path is a folder: `names` becomes the names in it that
    // match the wildcard pattern.
    bool findFiles(const std::string& pattern, std::vector<std::string>& names) const;
    // Deletes the folder of the directory part with everything in it,
    // hidden entries included. Symbolic links inside are removed, never
    // followed. Refused for a directory part of 3 characters or fewer.
    // True when the folder itself is gone.
    bool deleteTree() const;
    bool setCWD() const;

private:
    void splitPath() const;
    void buildPath();
    static std::string composePath(const std::string& drive, const std::string& directory,
                                   const std::string& name, const std::string& extension);

    std::string m_path;
    // The parts of the last split; no limits on their lengths.
    mutable std::string m_drive;
    mutable std::string m_directory;
    mutable std::string m_name;
    mutable std::string m_extension;
};
