#include "app/Core/DmTagReplacer.h"

#include "app/Core/DataManagement.h"
#include "services/Encoding.h"

#include <QCoreApplication>

#include <string_view>

namespace {

const char* const kAppConfigPath = "/.System.Program.AppConfig";
const char* const kProgramNameTag = "[[ProgramName]]";

}  // namespace

DmTagReplacer::DmTagReplacer(const std::string& basePath) : m_basePath(basePath) {}

DmTagReplacer::~DmTagReplacer() = default;

Node* DmTagReplacer::baseNode() const {
    cDataManagement* gateway = cDataManagement::theInstance();
    if (m_schemaGeneration != gateway->schemaGeneration()) {
        m_schemaGeneration = gateway->schemaGeneration();
        m_pBaseNode = gateway->GetNode(NDX(m_basePath));
        // The ids of the paths belong to the previous schema's names.
        m_tagPaths.clear();
    }
    return m_pBaseNode;
}

const NDX* DmTagReplacer::pathOf(const std::string& tag) const {
    for (const TagPath& known : m_tagPaths)
        if (known.tag == tag) return known.isPath ? &known.path : nullptr;
    // A text that is no node path would be read as the path of its first
    // name ("Program Name" as "Program").
    const bool isPath = NDX::isValidNdxString(tag.c_str());
    if (m_tagPaths.size() == kMaxTagPaths) m_tagPaths.erase(m_tagPaths.begin());
    m_tagPaths.push_back({tag, isPath, isPath ? NDX(tag) : NDX()});
    return isPath ? &m_tagPaths.back().path : nullptr;
}

bool DmTagReplacer::isInitilized() const { return baseNode() != nullptr; }

bool DmTagReplacer::processTag(std::string& tag) const {
    Node* base = baseNode();
    if (!base) return false;
    const NDX* path = pathOf(tag);
    std::string value;
    if (!path || !cDataManagement::theInstance()->Get(base, *path, value)) return false;
    tag = std::move(value);
    return true;
}

// One pass over the text, copying it piece by piece: a search goes on
// behind an inserted value (so a value is never expanded again) or, when a
// tag stays, behind as many characters as its text has; behind an empty
// tag it goes on after its closing brackets.
std::string DmTagReplacer::processString(const std::string& text) const {
    static const std::string_view beginTag = cBeginTag;
    static const std::string_view endTag = cEndTag;
    const std::string_view source = text;
    std::string result;
    result.reserve(text.size() + 32);
    std::size_t copied = 0;
    std::size_t begin = source.find(beginTag);
    while (begin != std::string_view::npos) {
        const std::size_t tagStart = begin + beginTag.size();
        const std::size_t end = source.find(endTag, tagStart);
        // Without closing brackets the tag runs to the end of the text.
        const std::size_t tagEnd = end == std::string_view::npos ? source.size() : end;
        const std::size_t replacedEnd = end == std::string_view::npos ? source.size() : end + endTag.size();
        std::string tag(source.substr(tagStart, tagEnd - tagStart));
        const std::size_t tagLength = tag.size();
        std::size_t next;
        if (processTag(tag)) {
            result.append(source.substr(copied, begin - copied));
            result += tag;
            copied = next = replacedEnd;
        } else if (tagLength == 0) {
            if (end == std::string_view::npos) break;
            next = replacedEnd;
        } else {
            next = begin + tagLength;
        }
        begin = source.find(beginTag, next);
    }
    result.append(source.substr(copied));
    return result;
}

// --- AppNameTagReplacer ---------------------------------------------------------------

AppNameTagReplacer::AppNameTagReplacer() : DmTagReplacer(kAppConfigPath) {}

AppNameTagReplacer::~AppNameTagReplacer() = default;

DmTagReplacer* AppNameTagReplacer::theInstance() {
    static AppNameTagReplacer instance;
    return &instance;
}

std::string AppNameTagReplacer::getAppName() {
    const DmTagReplacer* replacer = theInstance();
    if (replacer->isInitilized()) return replacer->processString(kProgramNameTag);
    return Encoding::fromQString(QCoreApplication::applicationName());
}
