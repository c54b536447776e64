#pragma once
// Opens a page of the tax handbook, the HTML pages installed in the folder
// "help/" of the application folder, with the desktop's viewer (through the
// program's desktop opener). Page names come from the tax content; a name
// that would leave the handbook folder (an absolute path or a ".." part)
// opens the start page instead. While the content says the case is a wage
// tax reduction ("IsSubTypeLStErmaess"), every request opens the start page.

#include <string>

class JVX_Help {
public:
    static constexpr const char* sm_startPage = "DADIZEDAROVU.htm";

    static JVX_Help* theInstance();
    virtual ~JVX_Help();

    JVX_Help(const JVX_Help&) = delete;
    JVX_Help& operator=(const JVX_Help&) = delete;

    // Opens the page (relative to the handbook folder, Windows-1252; "\" is
    // a separator), or the start page for null or an empty name. Whether
    // the page exists is not checked. The process's working folder is the
    // application folder during the call and is the same afterwards.
    void showSteuerbuch(const char* page);

    // The file that opens for the page.
    std::string pagePath(const char* page, bool startPageForced) const;

protected:
    // The program's handbook is theInstance(); tests make their own.
    explicit JVX_Help(const std::string& appDir);

private:
    // Ends with "/".
    std::string m_appDir;
};
