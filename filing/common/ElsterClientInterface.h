#pragma once
// The interface of a filing plug-in (the local one over the tax
// administration's library, the remote one over the filing service). A
// plug-in exports the C functions "createClient" and "releaseClient", each
// taking the address of an ElsterClientInterface pointer; the plug-in owns
// the one client it created and deletes only that one.
//
// Requests and replies are the XML of a filing container, enciphered
// under the communication key (plain in the debug mode "InfoFiles"). A
// reply that holds "$_ERIC_ERROR_CODE" reports a failure. Texts are
// Windows-1252. The requests run in the caller's worker thread; the PIN and
// progress callbacks are called from there.

#include <string>

enum eProgressCommand { ProgressClose = 0, ProgressOpen = 1, ProgressUpdate = 2, ProgressTimed = 4 };

// Returns the PIN, or "" when the user cancelled; the number is the
// plug-in's own.
typedef std::string (*ElsterPinCallback)(int);
typedef void (*ElsterProgressCallback)(eProgressCommand command, const char* text1, const char* text2,
                                       const char* text3, const char* text4, const char* text5, const char* text6,
                                       const char* text7, const char* text8, const char* text9, const char* text10,
                                       short value, short maximum);

class ElsterClientInterface {
public:
    virtual ~ElsterClientInterface() = default;
    // Empty texts: no proxy. Called again at every transaction.
    virtual void init(const std::string& proxyHost, const std::string& proxyPort, const std::string& proxyUser,
                      const std::string& proxyPassword) = 0;
    virtual void cleanup() = 0;
    // Asks a running request, from another thread, to end soon.
    virtual void requestTermination() = 0;
    // An ElsterPinCallback, or null.
    virtual void setPinCallback(void* callback) = 0;
    // An ElsterProgressCallback, or null.
    virtual void setProgressCallback(void* callback) = 0;
    virtual std::string getCapabilities() = 0;
    virtual std::string getBLandFinAmtMap() = 0;
    // The tax number in its 13-digit federal form, not a container.
    virtual std::string checkStNr(const std::string& taxNumber) = 0;
    virtual std::string printPreview(const std::string& request) = 0;
    virtual std::string sendAndPrint(const std::string& request) = 0;
    virtual std::string getBescheid(const std::string& request) = 0;
};

extern "C" {
typedef void (*ElsterCreateClientFn)(ElsterClientInterface** client);
typedef void (*ElsterReleaseClientFn)(ElsterClientInterface** client);
}
