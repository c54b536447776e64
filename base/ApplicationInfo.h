#pragma once
// Where the running program and its files are: the executable, the
// application folder with the installed content, the temporary folder and,
// through the layered settings, the user settings and home data folders.
// Texts are Windows-1252.

#include <string>

class cApplicationInfo {
public:
    // Created on first use, destroyed at process exit.
    static cApplicationInfo& theInstance();
    virtual ~cApplicationInfo();

    cApplicationInfo(const cApplicationInfo&) = delete;
    cApplicationInfo& operator=(const cApplicationInfo&) = delete;

    const std::string& getAppPath() const { return m_appPath; }
    // Ends with '/'; empty when the executable's path is unknown.
    const std::string& getAppDir() const { return m_appDir; }
    std::string getFilenameInAppDir(const std::string& name) const;

    // $TMPDIR when it is set, else "/tmp".
    static std::string getTempDir();
    static std::string getUserSettingsDir();
    std::string getFilenameInUserDir(const std::string& name) const;
    // Creates the folder when it is missing.
    static std::string getHomeDataPath();

    // Points the application folder elsewhere: tests use a temporary folder,
    // and a program whose content lies apart from its executable names it.
    // A missing trailing '/' is added.
    void setAppDir(const std::string& folder);

    // The application folder for an executable path: its own folder, or the
    // "Contents/Resources/" folder of the bundle an executable in
    // ".../Contents/MacOS/" belongs to.
    static std::string appDirOfExecutable(const std::string& executablePath);

private:
    cApplicationInfo();

    std::string m_appDir;
    std::string m_appPath;
};
