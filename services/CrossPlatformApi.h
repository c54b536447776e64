#pragma once
// The platform layer: static functions whose contracts keep the shape of the
// Windows calls the rest of the program is written against.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QElapsedTimer;

// Message-box flags, as the Windows values. The low four bits choose the
// buttons (every value but 4 and 6 gives one "OK" button); a bit of 0x30
// makes the box a critical alert.
constexpr int MB_OK = 0;
constexpr int MB_YESNO = 4;
constexpr int MB_CANCELTRYCONTINUE = 6;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;

// Message-box results, as the Windows values.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// Drive kinds of getDriveType, as the Windows values.
constexpr int DRIVE_UNKNOWN = 0;
constexpr int DRIVE_CDROM = 5;

class CrossPlatformApi {
public:
    // Windows-1252 to UTF-8 (the file-system encoding). Input that is not
    // valid Windows-1252 comes back unchanged after a note on standard error.
    static std::string fileSystemEncoding(const std::string& text);
    // UTF-8 to Windows-1252 (the internal encoding); same failure rule.
    static std::string internalEncoding(const std::string& text);
    // Writes the text to standard error as it is, without a line end.
    static void outputDebugString(const char* text);

    // --- Ini access (CrossPlatformApiIni.cpp) ---------------------------
    // Windows private-profile style; the file path comes last. Section and
    // key names are case sensitive; values come back exactly as written.
    // A missing file reads as empty. Nothing throws or shows a message.
    static std::string getIniString(const char* section, const char* key, const char* defaultText,
                                    const char* file);
    // The default when the key is missing; 0 when its value is not a number.
    static int getIniInt(const char* section, const char* key, int defaultValue, const char* file);
    // Creates folder, file, section and key as needed and writes the file before it
    // returns. A name or value with a line break (or a key with '=') is not
    // written, since it would add lines of its own to the file.
    static void writeIniString(const char* section, const char* key, const char* value, const char* file);
    static std::vector<std::string> getIniSections(const char* file);
    // One "key=value" text per key of the section, in file order.
    static std::vector<std::string> getIniSectionEntries(const char* section, const char* file);
    // --- end of ini access ------------------------------------------------

    // --- Files and folders (CrossPlatformApiFiles.cpp) -------------------
    // Texts are Windows-1252; every path is converted with
    // fileSystemEncoding before it reaches the file system.

    enum SysFolder {
        SF_TEMP = 0,
        SF_LOCAL_APPDATA = 1,
        SF_COMMON_APPDATA = 2,
        SF_MYDOCUMENTS = 3,
        SF_PROFILE = 4
    };

    // Names (no paths) of the folder's entries whose whole name matches the
    // wildcard pattern, case-sensitively, unsorted. "*.*" matches every name,
    // "*.ini" every name ending in ".ini"; "?" is no wildcard. Hidden
    // entries, "." and ".." never appear. A name Windows-1252 cannot hold is
    // left out with a note on standard error. A missing or unreadable folder
    // gives an empty list.
    static std::vector<std::string> getDirectoryEntries(const std::string& folder,
                                                        const std::string& pattern);
    // Removes one file; false when it was not removed.
    static bool deleteFile(const std::string& path);
    // Removes one empty folder; nothing recursively. A relative path is taken
    // relative to "/", not to the current folder.
    static bool deleteDirectory(const std::string& path);
    // Size in bytes (low 32 bits); 0 when the file cannot be opened.
    static uint32_t getFileSize(const char* path);
    // Splits a path into folder ("/" appended), name without its last
    // extension, and extension ("." and what follows the last "."). A path
    // ending in "/" or a backslash is a folder: the name is empty. An
    // existing file gets its canonical folder. The drive buffer is never
    // written; the extension buffer only when there is an extension. Each
    // part is cut to fit its buffer with the zero byte (the folder keeps its
    // closing "/"); a null buffer or size 0 is skipped. Always 0.
    static int splitpath_s(const char* path, char* drive, std::size_t driveSize, char* dir,
                           std::size_t dirSize, char* fname, std::size_t fnameSize, char* ext,
                           std::size_t extSize);
    // The folder of the running executable, without a trailing separator.
    static std::string getApplicationfolder();
    // The folder of the kind, without a trailing separator, not created;
    // empty for a kind outside 0 to 4.
    static std::string getSystemFolder(SysFolder kind);
    // DRIVE_CDROM only when the program runs from a read-only removable
    // volume; the argument is not looked at.
    static int getDriveType(const char* path);

    // --- Processes, identity, time, numbers (CrossPlatformApiProcess.cpp) -
    // Starts the program detached with the parameter text split into
    // arguments (blank-separated, a part in double quotes is one argument;
    // the parameter text is UTF-8). No shell is involved. A program file
    // without the owner's execute right is opened as a document instead.
    // Null working folder: the current one. True when the start succeeded.
    static bool exec(const char* program, const char* parameters, const char* workingFolder);
    // The same with the arguments given one by one (UTF-8), each passed on
    // whole: nothing is split or quoted again.
    static bool exec(const char* program, const std::vector<std::string>& arguments, const char* workingFolder);
    // Opens a local file (Windows-1252 path) with the desktop's application.
    static bool executeAssociatedAppAndOpenFile(const char* path);
    static bool executeAssociatedAppAndOpenFileCp1252(const char* path);
    // Opens the address (Windows-1252) with the desktop's handler.
    static bool openUrl(const char* address);
    // Waits until the process has ended: true then (also for a process id
    // that does not exist), false when the timeout has passed first.
    static bool waitForProcess(long pid, unsigned timeoutMs = 60000);

    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", lower-case digits, random.
    static std::string getUUID();
    // Milliseconds of a monotonic clock (since system start), low 32 bits.
    static uint32_t getTickCount();
    // Suspends the calling thread; 0 just yields.
    static void sleep(unsigned milliseconds);
    // Fills the broken-down local time; always 0. On a null pointer or a
    // time the system cannot convert, `result` stays as it was.
    static int localtime_s(struct tm* result, const time_t* time);
    // Seconds west of UTC of the local standard time, without daylight saving.
    static int timezone();
    // Not 0 when the local time zone knows daylight-saving time.
    static int daylight();

    // a * b in 64 bits, divided by c, cut toward zero, taken as 32 bits.
    // -1 for c == 0.
    static int MulDiv(int a, int b, int c);
    // Rotates left by count modulo 32.
    static uint32_t rotl(uint32_t value, int count);
    // Compares ignoring the case of the ASCII letters only; negative, 0 or
    // positive. A null text counts as empty.
    static int strCmpNoCase(const char* a, const char* b);

    // A stopwatch running from construction.
    class MilliSecTimer {
    public:
        MilliSecTimer();
        virtual ~MilliSecTimer();
        MilliSecTimer(const MilliSecTimer&) = delete;
        MilliSecTimer& operator=(const MilliSecTimer&) = delete;
        void start();
        // Milliseconds since construction or the last start().
        long long elapsed() const;

    private:
        std::unique_ptr<QElapsedTimer> m_timer;
    };

    // --- The user (CrossPlatformApiUser.cpp) ------------------------------
    // Shows a message box through the installed responder and returns the
    // IDxxx code of the pressed button (flags and codes: see MB_/ID above).
    // Text and caption are Windows-1252 and shown literally. Without a usable
    // display the message goes to standard error and the default button
    // answers. A failed box gives IDCANCEL.
    static int messageBox(const char* text, const char* caption, int flags);

    class KeyboardState {
    public:
        // Windows virtual-key codes. Command answers to Qt's Control
        // modifier, Option to Alt.
        enum KeyType {
            KEY_SHIFT = 16,
            KEY_CONTROL = 17,
            KEY_CAPSLOCK = 20,
            KEY_COMMAND = 91,
            KEY_NUMLOCK = 144,
            KEY_OPTION = 164
        };
        // What is held or switched on at one moment.
        struct Snapshot {
            bool shift = false;
            bool control = false;
            bool alt = false;
            bool capsLock = false;
            bool numLock = false;
        };
        // The key's state now, read from the keyboard, not from an event.
        // False for any code outside KeyType.
        static bool keyState(KeyType key);
        static bool keyState(KeyType key, const Snapshot& snapshot);
        static Snapshot current();
    };
};

// The pair (the application folder is writable, it lies below "/Volumes/").
// Linux has no such volumes: the second flag is always false.
std::pair<bool, bool> getBundlePathInfo();
// The running program's bundle identifier; Linux programs have none: "".
std::string bundleId();
// The identifier of the application the program belongs to; without one
// "unknownBundleID".
std::string mainBundleId();
// Makes the application the active one and raises its windows.
void activateApp();

// Radix 10, 16 or 8 (any other radix: 10); lower-case digits, no prefix.
// Negative values are written with "-" in base 10 and as 32-bit two's
// complement in bases 16 and 8. 12 bytes hold every result. ltoa takes the
// value as the 32-bit long of the interfaces it stands in for.
char* itoa(int value, char* buffer, int radix);
char* ltoa(long value, char* buffer, int radix);
