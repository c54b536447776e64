#pragma once
// Which operating system the program runs on: a kind, a display name and a
// family name. The electronic filing chooses platform messages by it, the
// online information sends the family name along.
//
// Kinds: 20 Mac OS X before 10.5, 21 10.5, 22 10.6, 23 10.7, 24 later Mac
// systems (family "MacOS"), 25 Linux (family "Linux", named as the
// distribution names itself). Numbers below 20 belong to other systems.
// Texts are Windows-1252.

#include <string>

// The version as the system reports it.
struct OsVersion {
    bool macOs = false;
    int major = 0;
    int minor = 0;
    int maintenance = 0;
    // The distribution's name from its release file ("Debian GNU/Linux 12
    // (bookworm)"); UTF-8.
    std::string distribution;
};

class OsVersionInfoHelper {
public:
    enum Kind { MacOsOld = 20, MacOsLeopard = 21, MacOsSnowLeopard = 22, MacOsLion = 23, MacOsNew = 24, Linux = 25 };

    // The running system.
    OsVersionInfoHelper();
    // A system of the caller's choice.
    explicit OsVersionInfoHelper(const OsVersion& version);
    virtual ~OsVersionInfoHelper();

    // 2: the system and its version.
    virtual int infoCount() const;
    // Index 0: "Betriebssystem" and getName; 1: "Version" and the sub name;
    // any other: "Ungültiger Index" and "Fehler". The extra text is emptied.
    virtual std::string toString(unsigned index, std::string& label, std::string& extra);
    // Takes the numbers from the version and sets the kind; true.
    virtual bool setupLocalData();

    int getKind() const { return m_kind; }
    std::string getName() const;
    std::string getOsFamilyName() const;
    const std::string& getSubName() const { return m_subName; }
    // Systems of this kind have none.
    const char* getVistaVersionName() const { return nullptr; }
    bool isMacOs() const { return m_version.macOs; }
    bool isLeopardOrHigher() const;
    bool isSnowLeopardOrHigher() const;
    bool isWindows2000OrHigher() const { return false; }
    bool isWindowsXPorHigher() const { return false; }
    bool isWindowsVistaOrHigher() const { return false; }
    bool isWindows7OrHigher() const { return false; }
    bool isWindows8OrHigher() const { return false; }
    bool is32BitGdiApi() const { return false; }
    // Mac systems: major, minor and maintenance number packed four bits a
    // decimal digit (0x1068 for 10.6.8); 0 elsewhere.
    unsigned getSystemVersion() const { return m_systemVersion; }

    // The version the running system reports.
    static OsVersion currentOsVersion();

private:
    OsVersion m_version;
    int m_kind = MacOsOld;
    std::string m_subName;
    unsigned m_systemVersion = 0;
};
