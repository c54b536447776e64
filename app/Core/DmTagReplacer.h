#pragma once
// Tags in user-visible texts: "[[name]]" stands for the text held by the
// data-model node of that name below a base node, such as "[[ProgramName]]"
// below "/.System.Program.AppConfig". A tag whose node is missing or holds
// no STRING stays in the text unchanged, brackets included; a value is
// inserted as it is, so tags inside it are not expanded again.
//
// The base node is looked up by its path on first use and again after each
// schema load, so a replacer never holds a node of a replaced tree; so are
// the paths of the tags it met. Texts are Windows-1252. GUI thread only.

#include "datamodel/model/NDX.h"

#include <string>
#include <vector>

class Node;

constexpr const char* cBeginTag = "[[";
constexpr const char* cEndTag = "]]";

class DmTagReplacer {
public:
    explicit DmTagReplacer(const std::string& basePath);
    virtual ~DmTagReplacer();

    // The base node exists in the loaded schema.
    bool isInitilized() const;
    // Replaces the tag text (a node path below the base node) by the node's
    // STRING; false, with the tag text unchanged, when there is none.
    bool processTag(std::string& tag) const;
    // The text with its tags replaced.
    std::string processString(const std::string& text) const;

private:
    // A tag text and its path; texts that are no node path have none.
    struct TagPath {
        std::string tag;
        bool isPath;
        NDX path;
    };

    Node* baseNode() const;
    // The path of the tag text, null for a text that is no node path.
    const NDX* pathOf(const std::string& tag) const;

    std::string m_basePath;
    mutable Node* m_pBaseNode = nullptr;
    // The schema load the base node and the paths belong to; 0: not yet.
    mutable unsigned m_schemaGeneration = 0;
    // Texts use few tags, again and again; at most kMaxTagPaths are kept.
    static constexpr std::size_t kMaxTagPaths = 64;
    mutable std::vector<TagPath> m_tagPaths;
};

// The program-wide replacer over "/.System.Program.AppConfig", through
// which texts pass before they are shown.
class AppNameTagReplacer : public DmTagReplacer {
public:
    static DmTagReplacer* theInstance();
    ~AppNameTagReplacer() override;

    // "[[ProgramName]]" replaced, or, while the schema has no
    // "/.System.Program.AppConfig", the Qt application name.
    static std::string getAppName();

private:
    AppNameTagReplacer();
};
