#pragma once
// What the dialog benchmarks share: the offscreen GUI application the
// dialog fonts need, and an application folder of their own with the
// dialog index and files written by the test kit, whose index is read
// once the files are there.

#include "app/DialogSystem/files/ADBManager.h"
#include "base/ApplicationInfo.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/DialogRecordWriter.h"
#include "testkit/TempDir.h"

#include <QGuiApplication>

#include <memory>
#include <string>

namespace bench {

inline void dialogGuiApplication() {
    // A widget benchmark made its QApplication first.
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_dialogs";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// An empty dialog of that name, for the benchmark to fill.
inline testkit::DialogControl dialogRoot(const std::string& name) {
    testkit::DialogControl root;
    root.type = "DG";
    root.name = name;
    return root;
}

class DialogFolder {
public:
    DialogFolder() { dialogGuiApplication(); }

    std::string file(const std::string& name) const { return m_folder.file(name); }
    // "adl/<name>.adb".
    void writeDialog(const std::string& name, const testkit::DialogControl& root) const {
        testkit::DialogFileWriter file;
        file.setDialog(root);
        m_folder.write("adl/" + name + ".adb", file.bytes());
    }
    void writeIndex(const testkit::DialogIndexWriter& index) const {
        m_folder.write(ADBManager::kIndexName, index.bytes());
    }
    // The index read from this folder, at the first call.
    ADBManager& index() {
        if (!m_index) {
            const std::string oldAppDir = cApplicationInfo::theInstance().getAppDir();
            cApplicationInfo::theInstance().setAppDir(m_folder.path());
            m_index = std::make_unique<ADBManager>();
            cApplicationInfo::theInstance().setAppDir(oldAppDir);
        }
        return *m_index;
    }
    // Points the application folder here for the lifetime of the object.
    class AsApplicationFolder {
    public:
        explicit AsApplicationFolder(const DialogFolder& folder)
            : m_oldAppDir(cApplicationInfo::theInstance().getAppDir()) {
            cApplicationInfo::theInstance().setAppDir(folder.m_folder.path());
        }
        ~AsApplicationFolder() { cApplicationInfo::theInstance().setAppDir(m_oldAppDir); }
        AsApplicationFolder(const AsApplicationFolder&) = delete;
        AsApplicationFolder& operator=(const AsApplicationFolder&) = delete;

    private:
        std::string m_oldAppDir;
    };

private:
    testkit::TempDir m_folder;
    std::unique_ptr<ADBManager> m_index;
};

}  // namespace bench
