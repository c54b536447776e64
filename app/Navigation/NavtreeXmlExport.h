#pragma once
// "GenerateNavtreeXML": the developers' view of the navigation tree of the
// open tax file. Every visible and available node, with its attributes and
// states, goes into "<BASEDIR>/Screenshots/Navigation/Navtree.xml". The
// file declares ISO-8859-15 and is written in it: characters that code page
// lacks become numeric character references.

#include "app/CommandHandler/Command.h"
#include "app/Navigation/TDLNode.h"
#include "base/RefCounted.h"

#include <string>

class cNavMan;

// The export file with its directory symbol.
extern const char* const cszNavtreeXmlFile;

// The Windows-1252 text as an XML attribute value in ISO-8859-15 bytes:
// the five special characters escaped, the rest encoded or referenced.
std::string navtreeXmlText(const std::string& w1252Text);
// The whole document for the tree below the root, without the final
// empty line.
std::string navtreeXmlDocument(const cRef<cTDLNode>& root);

class CommandGenerateNavtreeXML : public Command {
public:
    explicit CommandGenerateNavtreeXML(cNavMan* manager);

    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    // False, after a message naming the file, when the folders or the file
    // cannot be made or written.
    bool execute() override;

    // Appends the elements of the parent's visible and available children.
    static void dumpTreeAsXML(const cRef<cTDLNode>& parent, std::string& text);

private:
    cNavMan* m_manager;
};
