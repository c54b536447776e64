/*
 * Turns an RTF template into a letter in three steps that ProcessFormBrief runs in order: the
 * template's bytes are read, bracketed node paths are resolved through the cDMInfo built on the
 * form-letter base path, and the result is written to the document path. Each failing step throws
 * an xWzqMessageExc with a Windows-1252 message, so a later step never runs on a text that was not
 * produced. The static launch methods open a template or a letter in the configured RTF editor or
 * in the desktop's associated application.
 */
#include "app/Main/FormBrief.h"

#include "app/Core/Configuration.h"
#include "app/Core/MessageBox.h"
#include "base/ApplicationInfo.h"
#include "base/File.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "datamodel/model/NDX.h"
#include "datamodel/values/DMException.h"
#include "datamodel/values/DataType.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QFile>
#include <QProcess>

namespace {

const char* const kExternalPrograms = "ExterneProgramme";

// The UTF-8 source text is converted with w1252 before it becomes the exception's message.
xWzqMessageExc failure(const char* text) {
    return xWzqMessageExc(cRef<cUserMessage>(new cStringMessage(w1252(text))));
}

// A placeholder that could not be looked at stays; the user is told at once.
bool warnReplacingFailed() {
    JVX_MessageBox::Ok(w1252(cszErrorReplacingVariable), QMessageBox::Warning, nullptr);
    return false;
}

// Converts the Windows-1252 path to the file system's encoding and reads those bytes as UTF-8 for
// Qt.
QString fileSystemPath(const std::string& path) {
    return QString::fromUtf8(CrossPlatformApi::fileSystemEncoding(path).c_str());
}

}  // namespace

cFormBrief::cFormBrief(const std::string& templatePath) : cFormBrief(templatePath, std::string()) {}

cFormBrief::cFormBrief(const std::string& templatePath, const std::string& documentPath)
    : m_template(templatePath), m_document(documentPath), m_info(cszDmFormbriefBasePath) {}

cFormBrief::~cFormBrief() = default;

void cFormBrief::ProcessFormBrief() {
    std::string text;
    ReadFormBriefTemplate(text);
    ReplaceDmExpressions(text);
    WriteFinalFormBrief(text);
}

void cFormBrief::ReadFormBriefTemplate(std::string& text) {
    QFile file(fileSystemPath(m_template));
    // An empty template path reports "not found" like a missing file; a file that exists but
    // cannot be opened or read reports the loading error instead.
    if (m_template.empty() || !file.exists()) throw failure(cszFormbriefTemplateNotFound);
    if (!file.open(QIODevice::ReadOnly)) throw failure(cszErrorLoadingFormbriefTpl);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw failure(cszErrorLoadingFormbriefTpl);
    text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void cFormBrief::ReplaceDmExpressions(std::string& text) {
    // Without any "[" the text is returned untouched and no copy is built.
    std::size_t begin = text.find(cBeginDMExpressionTag);
    if (begin == std::string::npos) return;
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    while (begin != std::string::npos) {
        // The search starts after the "[", so "[]" yields an empty placeholder, and "[a[b]" yields
        // "a[b", because an inner "[" does not restart the placeholder.
        const std::size_t close = text.find(cEndDMExpressionTag, begin + 1);
        const std::size_t innerEnd = close == std::string::npos ? text.size() : close;
        const std::size_t next = close == std::string::npos ? text.size() : close + 1;
        // For "a[X]b", begin is 1 and close is 3, so the placeholder is "X" and next is 4; if X is
        // replaced, "a" and the value are appended, copied becomes 4, and the tail "b" is added
        // after the loop.
        std::string placeholder = text.substr(begin + 1, innerEnd - begin - 1);
        if (ProcessAlias(placeholder)) {
            result.append(text, copied, begin - copied);
            result += placeholder;
            copied = next;
        }
        // An unreplaced placeholder stays and the scan goes on after it, so
        // neither "[]" nor a replaced value is looked at again.
        begin = text.find(cBeginDMExpressionTag, next);
    }
    // Everything after the last replaced placeholder is copied, including every placeholder that
    // was left as it was.
    result.append(text, copied, std::string::npos);
    text.swap(result);
}

bool cFormBrief::ProcessAlias(std::string& placeholder) {
    // Bracketed text that is not a valid node path is left alone without a warning; only a failed
    // lookup of a valid path shows the box.
    if (!NDX::isValidNdxString(placeholder.c_str())) return false;
    DataType value;
    try {
        value = m_info.GetDataType(placeholder);
    } catch (const xWzqException&) {
        return warnReplacingFailed();
    } catch (const DMException&) {
        return warnReplacingFailed();
    } catch (const std::exception&) {
        return warnReplacingFailed();
    }
    // A node of any other type also keeps its bracketed text, with no warning.
    if (value.getType() != DataType::STRING) return false;
    placeholder = escapeRtf(value.getString());
    return true;
}

void cFormBrief::WriteFinalFormBrief(const std::string& text) {
    // An empty document path fails with the same save error as a failed write.
    if (m_document.empty() || !cFile(m_document).WriteFromString(text)) throw failure(cszErrorSavingFormbrief);
}

void cFormBrief::editDocument() { launchRtfEditor(m_document); }

void cFormBrief::editTemplate() { launchRtfEditor(m_template); }

std::string cFormBrief::getTemplateBasePath() { return cApplicationInfo::theInstance().getAppDir() + "vorlagen/"; }

void cFormBrief::launchRtfEditor(const std::string& file) {
    cConfiguration& settings = *cConfiguration::theInstance();
    std::string program;
    if (settings.GetInt(kExternalPrograms, "UseSpecifiedRtf", 0) != 0)
        program = settings.GetString(kExternalPrograms, "RtfEditorPath", "");
    // A configured path of zero or one character counts as unset: for example, with "x" the
    // associated application opens the file.
    if (program.size() < 2)
        LaunchAssocEditor(file);
    else
        LaunchSpecEditor(file, program);
}

void cFormBrief::LaunchAssocEditor(const std::string& file) {
    if (!CrossPlatformApi::executeAssociatedAppAndOpenFile(file.c_str()))
        throw failure(cszAssocRtfAppNotLaunched) << file;
}

void cFormBrief::LaunchSpecEditor(const std::string& file, const std::string& program) {
    // The program path fills the message's "%0" when the start fails.
    if (!QProcess::startDetached(fileSystemPath(program), {fileSystemPath(file)}))
        throw failure(cszSpecRtfAppNotLaunched) << program;
}

std::string cFormBrief::escapeRtf(const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\\':
        case '{':
        case '}':
            escaped += '\\';
            escaped += c;
            break;
        case '\r':
            // A "\r\n" pair counts as one break: "a{b}\r\nc" becomes "a\{b\}\line c".
            if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
            escaped += "\\line ";
            break;
        case '\n':
            escaped += "\\line ";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
