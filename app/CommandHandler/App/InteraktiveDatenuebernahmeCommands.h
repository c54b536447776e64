#pragma once
// The interactive data take-over: "InteraktiveDatenuebernahme" (and
// "InteraktiveDatenuebernahmeVorauswahl" with the guide's preselection
// page) switches the program into its convert mode: the take-over layout
// with the guide, the input frame and the toolbars disabled, the take-over
// menu, the tree of take-over areas. "IDU_Abschliessen" marks the unticked
// areas as not to be taken over, runs the post-import script and counts
// the topics with taken-over data into
// "/.System.Program.ConvertGuide.ConvertItemsOpen" (each marked
// "ConvertGuide" for the guide); "IDU_Abbrechen" starts a new, empty case
// instead. Both end the convert mode and are executable only in it. Missing
// frames and commands are skipped. GUI thread only.

#include "app/CommandHandler/Command.h"

#include <memory>

class cTDLNode;

// The main window's layouts of the take-over.
extern const char* const cszConvertLayoutName;
extern const char* const cszConvertPreSelectLayoutName;

class CommandInteraktiveDatenuebernahme : public Command {
public:
    CommandInteraktiveDatenuebernahme();

    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    // The take-over layout, the guide's introduction and the convert mode.
    bool execute() override;

    bool isConvertModeActive() const { return m_convertMode; }
    void setConvertModeActive(bool on);
    void clearTree();
    void refreshTree();
    // The tree emptied, the last tree position, no input dialog.
    void prepareSecondPass();
    // The convert mode off and a new, empty case current.
    void abort();
    // The count of topics to check, the normal layout, the convert mode off.
    void finalize();
    // Unticked areas not to be taken over; the case counts as changed.
    void markNodes();
    // Marks every visible, available child (at any depth) with taken-over
    // data and a state node "ConvertGuide" and counts it.
    void copyConvertStates(cTDLNode* parent, int& count);
    // Only the edition linked to a client-management platform renames the
    // case; nothing here.
    void handleSaveNow();

    // The layout and guide page of a start, then the convert mode.
    bool start(const char* layout, const char* guideTopic);

private:
    bool m_convertMode = false;
};

class CommandInteraktiveDatenuebernahmeVorauswahl : public Command {
public:
    explicit CommandInteraktiveDatenuebernahmeVorauswahl(CommandInteraktiveDatenuebernahme* idu);

    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;

private:
    CommandInteraktiveDatenuebernahme* m_idu;
};

class CommandInteraktiveDatenuebernahmeAbschliessen : public Command {
public:
    // The registered command, without a post-import command of its own.
    explicit CommandInteraktiveDatenuebernahmeAbschliessen(CommandInteraktiveDatenuebernahme* idu);
    CommandInteraktiveDatenuebernahmeAbschliessen(const std::string& name, CommandInteraktiveDatenuebernahme* idu);
    ~CommandInteraktiveDatenuebernahmeAbschliessen() override;

    bool isExecutable() const override { return m_idu->isConvertModeActive(); }
    bool isClonable() const override { return true; }
    std::string getDescription() const override;
    std::string getParameters() const override;
    // A clone of "CallPostImportScript" with the value becomes this
    // command's own post-import command; false without value or command.
    bool parametrize(DataType* value) override;
    Command* clone(std::string name, DataType* value) override;
    // The post-import command's answer; false without one.
    bool execute() override;

    const Command* getPostImportCommand() const { return m_postImport.get(); }

private:
    CommandInteraktiveDatenuebernahme* m_idu;
    std::unique_ptr<Command> m_postImport;
};

class CommandInteraktiveDatenuebernahmeAbbrechen : public Command {
public:
    explicit CommandInteraktiveDatenuebernahmeAbbrechen(CommandInteraktiveDatenuebernahme* idu);

    bool isExecutable() const override { return m_idu->isConvertModeActive(); }
    std::string getDescription() const override;
    bool execute() override;

private:
    CommandInteraktiveDatenuebernahme* m_idu;
};
