// The electronic return of a filled demo case, end to end: the demo schema
// and its ELSTER transfer script are loaded from the generated content, and
// what the data manager writes is compared byte for byte with the files in
// golden/. Those bytes are what the tax administration receives.
//
// A deliberate change of the output is taken over by running the test once
// with JVX_UPDATE_GOLDEN=1, which rewrites the golden files; check the new
// files by hand before committing them.

#include "testkit/SourceDir.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/DemoElsterScript.h"

#include "datamodel/values/DMCurrency.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "services/CrossPlatformApi.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "testkit/Environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string demoFolder() {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    if (!binaries) return std::string();
    return QDir::cleanPath(QString::fromLocal8Bit(binaries) + "/" + democontent::kFolderFromBinaries).toStdString();
}

// The golden files lie beside this source file.
std::string goldenPath(const char* name) {
    return testkit::testSourceDir() + "/golden/" + name;
}

bool updateGolden() {
    const char* update = std::getenv("JVX_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

bool readBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return !out.fail();
}

// Control characters and the bytes of the code page above ASCII as escapes,
// so that a difference in line ends or in one umlaut can be seen.
std::string visible(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\r')
            text += "\\r";
        else if (byte == '\n')
            text += "\\n";
        else if (byte < 0x20 || byte >= 0x7F)
            text += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        else
            text += c;
    }
    return text;
}

// The lines of an output, each with its line feed; the record form has no
// line ends and is one piece.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Where the two outputs part, for the failure message.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> want = linesOf(expected);
    const std::vector<std::string> got = linesOf(actual);
    std::size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    std::size_t byte = 0;
    while (byte < expected.size() && byte < actual.size() && expected[byte] == actual[byte]) ++byte;
    std::ostringstream message;
    message << "first difference at byte " << byte << ", line " << line + 1 << " (golden has " << want.size()
            << " lines, output has " << got.size() << ")\n"
            << "  golden: " << (line < want.size() ? visible(want[line]) : "<end>") << "\n"
            << "  output: " << (line < got.size() ? visible(got[line]) : "<end>") << "\n"
            << "If the change is intended, run once with JVX_UPDATE_GOLDEN=1 and check the golden file by hand.";
    return message.str();
}

class DemoElsterTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = demoFolder();
        script = CrossPlatformApi::internalEncoding(content + "/" + democontent::kElsterTransferScript);
        ASSERT_TRUE(QFileInfo(QString::fromStdString(content + "/" + democontent::kElsterTransferScript)).isFile())
            << "no demo transfer script in >" << content << "<";
        ASSERT_TRUE(manager.loadSchemaFile(content + "/" + democontent::kSchemaFile));
        manager.newFile();
        fillCase();
    }
    ~DemoElsterTransferTest() override {
        // The process-wide tables go only after the last tree that uses them.
        owned.reset();
        DataManager::cleanUp();
    }

    bool set(const char* path, const DataType& value) {
        Node* root = manager.getNode(NDX("/"));
        return root && root->set(value, NDX(path), 0);
    }

    // A married person with two children, the second without child
    // benefit, whose amount the return then leaves out.
    void fillCase() {
        auto* kinder = dynamic_cast<NodeTable*>(manager.getNode(NDX("/.Kinder")));
        ASSERT_NE(nullptr, kinder);
        ASSERT_EQ(1, kinder->create(1));
        ASSERT_EQ(2, kinder->create(2));
        const struct {
            const char* path;
            DataType value;
        } values[] = {
            {"/.Person.Name", DataType(w1252("Erika Müller & Söhne"))},
            {"/.Person.Einkommen", DataType(DMCurrency(42000.50))},
            {"/.Person.Geburtsdatum", DataType(DMDate(12, 8, 1980))},
            {"/.Person.Verheiratet", DataType(true)},
            {"/.Kinder.1.Vorname", DataType("Lena")},
            {"/.Kinder.1.Kindergeld", DataType(DMCurrency(2250.75))},
            {"/.Kinder.2.Vorname", DataType("Paul")},
        };
        for (const auto& entry : values) {
            SCOPED_TRACE(entry.path);
            ASSERT_TRUE(set(entry.path, entry.value));
        }
        // As the program's idle processing does, so that the sums are there.
        for (int steps = 0; manager.makeNextNodeClean() && steps < 10000; ++steps) {
        }
    }

    testkit::IsolatedHome home;
    std::string content;
    std::string script;
    std::unique_ptr<DataManager> owned = std::make_unique<DataManager>();
    DataManager& manager = *owned;
};

TEST_F(DemoElsterTransferTest, TheReturnOfADemoCaseIsTheGoldenFile) {
    const struct {
        bool asXml;
        const char* golden;
    } forms[] = {
        {true, "demo_transfer.xml"},
        {false, "demo_transfer_records.txt"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.golden);
        std::ostringstream out;
        ASSERT_TRUE(manager.elsterTransfer(script, out, form.asXml)) << manager.m_scriptErrorMsg;
        EXPECT_EQ("", manager.m_scriptErrorMsg);
        const std::string actual = out.str();
        const std::string path = goldenPath(form.golden);
        if (updateGolden()) {
            ASSERT_TRUE(writeBytes(path, actual)) << "golden file not writable: " << path;
            std::cout << "golden file rewritten: " << path << "\n";
        }
        std::string expected;
        ASSERT_TRUE(readBytes(path, expected)) << "golden file missing: " << path;
        EXPECT_TRUE(expected == actual) << firstDifference(expected, actual);
    }
}

TEST_F(DemoElsterTransferTest, AValueTheFormatCannotCarryStopsTheReturn) {
    // A typographic apostrophe typed as an acute accent must not be sent
    // altered; the first record already fails, so nothing is written.
    ASSERT_TRUE(set("/.Person.Name", DataType(w1252("Erika O´Neill"))));
    std::ostringstream out;
    EXPECT_FALSE(manager.elsterTransfer(script, out, true));
    EXPECT_EQ("", out.str());
    const std::string expected =
        w1252("Fehler: Elster akzeptiert kein Akut-Zeichen (´): >Erika O´Neill<. Bitte prüfen Sie, ob hier ein "
              "Apostroph (') stehen sollte.\r\n"
              "Formular: >Hauptvordruck< Feld: >Name, Vorname< Zeile: 7 Datensatz: 0100101 (Name)\r\n"
              "Fehler: Transfer eines ELSTER-Datensatzes ist fehlgeschlagen.\r\n\n");
    EXPECT_EQ(visible(expected), visible(manager.m_scriptErrorMsg));
}

}  // namespace
