// A filing plug-in for the controller's tests: it answers from a control
// ini named by ELSTER_TEST_PLUGIN_CONTROL and writes what it was asked to
// the log named there ([Steuerung] Protokoll). Variants (compile
// definitions) leave out "releaseClient" or create no client.
//
// [Steuerung] Fehler=<text>: capabilities with error code 1 and that text
// (FehlerEinmal=1: only the first time). [Steuerung] Ohne=1: no
// capabilities at all. sendAndPrint asks for the PIN and reports progress
// from its thread; the reply says whether a PIN came, never the PIN.

#include "filing/common/ElsterClientInterface.h"
#include "filing/common/ElsterData.h"
#include "filing/common/FilingSecrets.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Reads the control file afresh on every call, so a test can change it between calls. It returns
// the rest of the first line that starts with "key=", or empty when the variable, the file or the
// key is missing. Section headers are not checked, so any line with the prefix matches.
std::string control(const char* key) {
    const char* path = std::getenv("ELSTER_TEST_PLUGIN_CONTROL");
    if (!path) return std::string();
    std::ifstream in(path);
    std::string line;
    const std::string prefix = std::string(key) + "=";
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
    return std::string();
}

// Opens the log for appending on each call. Without a Protokoll entry nothing is written.
void log(const std::string& line) {
    const std::string path = control("Protokoll");
    if (!path.empty()) std::ofstream(path, std::ios::app) << line << "\n";
}

// Counts getCapabilities calls for as long as the library stays loaded, across every client it
// creates.
std::atomic<int> capabilityCalls{0};

class ScriptedClient : public ElsterClientInterface {
public:
    void init(const std::string& host, const std::string& port, const std::string&, const std::string&) override {
        log("init " + host + ":" + port);
    }
    void cleanup() override { log("cleanup"); }
    void requestTermination() override { log("requestTermination"); }
    void setPinCallback(void* callback) override {
        m_pin = reinterpret_cast<ElsterPinCallback>(callback);
        log(callback ? "pin callback" : "pin callback null");
    }
    void setProgressCallback(void* callback) override {
        m_progress = reinterpret_cast<ElsterProgressCallback>(callback);
        log(callback ? "progress callback" : "progress callback null");
    }
    std::string getCapabilities() override {
        log("getCapabilities");
        // Example: with Fehler=x and FehlerEinmal=1 only call number 1 carries the error. With
        // FehlerEinmal unset, every call does.
        const int call = ++capabilityCalls;
        ElsterData answer;
        // Checked before Fehler, so Ohne=1 wins over an error text.
        if (control("Ohne") == "1") return answer.toXml(FilingSecrets::communicationKey());
        const std::string error = control("Fehler");
        if (!error.empty() && (control("FehlerEinmal") != "1" || call == 1)) {
            answer.setError(1, error);
            return answer.toXml(FilingSecrets::communicationKey());
        }
        for (const char* name : {"Elster1", "ElsterBasis", "ElsterSpezial", "ElsterPlus"}) answer.set(name, "1");
        return answer.toXml(FilingSecrets::communicationKey());
    }
    // Returns a nested map: key "0" holds the states by number, and a state's key holds its
    // offices. Each inner map is encoded with an empty key.
    std::string getBLandFinAmtMap() override {
        log("getBLandFinAmtMap");
        MetaInfoContainer states;
        states.set("9", "Bayern");
        MetaInfoContainer offices;
        offices.set("9181", "Musterstadt");
        MetaInfoContainer map;
        map.set("0", states.toXml(""));
        map.set("9", offices.toXml(""));
        return map.toXml(FilingSecrets::communicationKey());
    }
    std::string checkStNr(const std::string&) override { return std::string(); }
    std::string printPreview(const std::string&) override { return std::string(); }
    // Opens progress, asks for the PIN through the callback and closes progress, all on the
    // calling thread. The PIN only becomes the flag "0" or "1" and is neither logged nor returned.
    std::string sendAndPrint(const std::string&) override {
        log("sendAndPrint");
        if (m_progress)
            m_progress(ProgressOpen, "Versand: läuft", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, 1, 2);
        const std::string pin = m_pin ? m_pin(7) : std::string();
        ElsterData answer;
        answer.set("PinGegeben", pin.empty() ? "0" : "1");
        if (m_progress)
            m_progress(ProgressClose, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, 0, 0);
        return answer.toXml(FilingSecrets::communicationKey());
    }
    std::string getBescheid(const std::string&) override { return std::string(); }

private:
    // Set through setPinCallback. While null, sendAndPrint asks for no PIN and reports "0".
    ElsterPinCallback m_pin = nullptr;
    ElsterProgressCallback m_progress = nullptr;
};

// The one client shared by createClient and releaseClient. createClient hands out the same object
// until it is released.
ScriptedClient* created = nullptr;

}  // namespace

// With ELSTER_TEST_NULL_CLIENT it hands out null. Otherwise it creates the client on the first
// call and returns that same client on later calls.
extern "C" __attribute__((visibility("default"))) void createClient(ElsterClientInterface** client) {
#ifdef ELSTER_TEST_NULL_CLIENT
    *client = nullptr;
#else
    if (!created) created = new ScriptedClient;
    *client = created;
#endif
}

#ifndef ELSTER_TEST_NO_RELEASE
// Deletes only the object it handed out and ignores any other or repeated pointer. Resetting
// created lets the next createClient make a fresh client.
extern "C" __attribute__((visibility("default"))) void releaseClient(ElsterClientInterface** client) {
    if (*client != created || !created) return;
    delete created;
    created = nullptr;
}
#endif
