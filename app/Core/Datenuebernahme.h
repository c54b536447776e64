#pragma once
// The data take-over of an earlier year's tax file: which convert script
// runs, under which caption, and how the take-over is offered in the menu.
// The document operations describe a take-over by script and caption; the
// content lists its take-over entries below the main menu's take-over
// submenu, one node per entry:
//
//   "BaseCommand"  STRING, exactly "Datenuebernahme"
//   "Caption"      STRING
//   "CommandName"  STRING
//   "Param"        CONTAINER: the script (STRING), the assistant id (INT)
//   "Hint"         STRING
//   "Visible"      BOOL, optional (visible without it)
//
// Texts are Windows-1252.

#include "base/RefCounted.h"

#include <list>
#include <string>

class Node;

class DatenuebernahmeSettings : public cRefCounted {
public:
    // Empty texts, assistant 0, not visible.
    DatenuebernahmeSettings();
    // The form the document operations use.
    DatenuebernahmeSettings(const std::string& script, const std::string& caption);
    DatenuebernahmeSettings(const DatenuebernahmeSettings& other) = default;
    DatenuebernahmeSettings& operator=(const DatenuebernahmeSettings& other) = default;
    ~DatenuebernahmeSettings() override;

    std::string getCaption() const { return m_caption; }
    std::string getBaseCommand() const { return m_baseCommand; }
    std::string getCommand() const { return m_command; }
    std::string getHint() const { return m_hint; }
    std::string getScript() const { return m_script; }
    int getAssiID() const { return m_assiID; }
    bool isVisible() const { return m_visible; }

    // Fills the record from an entry node; true only for a complete
    // take-over entry. Fields read before a failing one keep their values.
    bool importSettings(Node* entry);

private:
    std::string m_caption;
    std::string m_baseCommand;
    std::string m_command;
    std::string m_hint;
    std::string m_script;
    int m_assiID = 0;
    bool m_visible = false;
};

class DatenuebernahmeWizard {
public:
    DatenuebernahmeWizard();
    virtual ~DatenuebernahmeWizard();

    // Appends every complete entry below the menu path, in menu order;
    // other children are skipped.
    void parseDmStructure();
    int getNrOfSettings() const { return static_cast<int>(m_entries.size()); }
    const std::list<cRef<DatenuebernahmeSettings>>& getList() const { return m_entries; }
    // The caption of the first entry running the script, without its "&";
    // "Datenübernahme" when none does.
    std::string getCaptionOfScript(const std::string& script) const;

private:
    std::string m_menuPath;
    std::list<cRef<DatenuebernahmeSettings>> m_entries;
};
