#pragma once
// The static description of one node of the navigation tree, as the
// navigation-tree file gives it: where its data lie in the data model, the
// dialog it opens, its caption, the three conditions that decide whether it
// is shown, usable and counted as holding data, its numbers, the person it
// belongs to and the topics of the guided reading path. It answers the
// node's data-model questions (its data, state, note and explanation nodes)
// and keeps the results of its expressions between refreshes: only Refresh
// evaluates, every other question reads the kept results.
//
// All expressions of a tree share its interpreter, so the variables a
// node's refresh sets are seen by the expressions evaluated after them.
// cTDLNode derives from it and resolves the data-model node relative to its
// parent. Texts are Windows-1252.

#include "app/Navigation/DmExpressionTyped.h"
#include "datamodel/model/NDX.h"

#include <cstdint>
#include <string>

class Node;
class cDmInterpreterEx;

class cTDLNodeData {
public:
    // The person a node belongs to.
    enum Sex : std::int32_t { PERSON = 0, SPOUSE = 1 };

    static constexpr std::uint32_t NO_NUMBER = 0xFFFFFFFFu;

    cTDLNodeData(cRef<cDmInterpreterEx> interpreter, std::string selectPath, std::string statePath,
                 std::string explainPath, std::string caption, std::string availableExpression,
                 std::string dataExistsExpression, std::string visibleExpression, unsigned int nodeNumber,
                 unsigned int spouseNodeNumber, unsigned int dialogId, std::string guideAlias,
                 std::string guideParam, int person, bool noSpouse, std::string nameId, std::string redThreadTopic,
                 std::string redThreadSpouseTopic);
    // Copies everything, the note counts included; the expressions of the
    // copy have no results until it is refreshed.
    cTDLNodeData(const cTDLNodeData& other) = default;
    cTDLNodeData(cTDLNodeData&& other) = default;
    virtual ~cTDLNodeData();

    // Copies everything but the two note counts, which stay this node's.
    virtual cTDLNodeData& operator=(const cTDLNodeData& other);
    // Evaluates caption, availability, data-exists and visibility on the
    // data-model node; whether anything the node shows changed. An
    // expression that cannot be evaluated keeps its previous result.
    virtual bool Refresh();

    // The caption's text as written while it has no valid result; the
    // result read as text (empty for another kind) once it has.
    virtual std::string GetCaption() const;
    // True without an availability expression or without a valid result.
    virtual bool IsAvailable() const;
    // False without a data-exists expression; else its result as a bool.
    virtual bool HasData() const;
    virtual bool HasDataExistCondition() const;
    // The node's own visibility from the last refresh (false before).
    virtual bool IsVisible() const;

    virtual unsigned int GetNodeNo() const { return m_nodeNumber; }
    virtual unsigned int GetSpouseNodeNo() const { return m_spouseNodeNumber; }
    // 0: the node shows a guide page, no input dialog.
    virtual unsigned int GetDialogId() const { return m_dialogId; }
    virtual std::string GetGuideAlias() const { return m_guideAlias; }
    virtual std::string GetGuideParam() const { return m_guideParam; }
    virtual Sex GetSex() const { return m_person; }
    virtual Sex GetBranchSelect() const { return m_person; }
    virtual std::string GetRedThreadTopicName() const { return m_redThreadTopic; }
    virtual std::string GetRedThreadSpouseTopicName() const { return m_redThreadSpouseTopic; }

    // The select path from the data-model root.
    virtual Node* GetDMSelectNode() const;
    virtual NDX GetDMSelectNDX() const { return m_selectPath; }
    // The state path below the select node (from the root without one).
    virtual Node* GetDMStateNode() const;
    virtual NDX GetDMStateNDX() const { return m_statePath; }

    virtual bool HasExplanation() const;
    virtual std::string GetExplanation() const;
    // Writes the text as an undoable edit for the dialog of the path; false,
    // writing nothing, when the node has no explanation node or there is no
    // open tax file.
    virtual bool SetExplanation(std::string dialogPath, std::string text);
    virtual Node* GetDMExplainNode() const;

    virtual bool HasNote() const;
    virtual std::string GetNote() const;
    virtual bool SetNote(std::string dialogPath, std::string text);
    virtual Node* GetDMNoteNode() const;

    // The node's name in node paths.
    virtual std::string GetNodeNameID() const { return m_nameId; }
    const std::string& GetNodeNameText() const { return m_nameId; }

    // 1: the node has a note or explanation; 2: a node below has one.
    virtual std::int32_t getNoteExplainState() const;
    // One for a non-empty note, one for a non-empty explanation.
    virtual std::int32_t getNoteExplainCount() const;
    // The own count plus those of every node below.
    virtual std::int32_t getBranchNoteExplainCount() const;

    // Paths to the data-model root, expressions and texts empty, numbers
    // NO_NUMBER, dialog 0, person 0; the visible flag, the counts and the
    // red-thread topics stay.
    virtual void Clear();

    std::string GetVisibleExpression() const { return m_visible.GetExpression(); }
    std::string GetAvailableExpression() const { return m_available.GetExpression(); }
    std::string GetDataExistsExpression() const { return m_dataExists.GetExpression(); }
    bool GetTdlNoSpouse() const { return m_noSpouse; }

protected:
    // Maintained by cTDLNode.
    std::int32_t m_branchNoteExplainCount = 0;
    std::int32_t m_ownNoteExplainCount = 0;

private:
    // The path resolved below the select node; null for an empty path.
    Node* belowSelectNode(const NDX& path) const;
    bool writeText(const NDX& path, const std::string& dialogPath, const std::string& text,
                   const std::string& undoPrefix);

    NDX m_selectPath;
    NDX m_statePath;
    NDX m_explainPath;
    NDX m_notePath;
    cDmExpressionString m_caption;
    cDmExpressionBool m_available;
    cDmExpressionBool m_dataExists;
    cDmExpressionBool m_visible;
    bool m_visibleFlag = false;
    std::uint32_t m_nodeNumber;
    std::uint32_t m_spouseNodeNumber;
    std::uint32_t m_dialogId;
    std::string m_guideAlias;
    std::string m_guideParam;
    Sex m_person;
    bool m_noSpouse;
    std::string m_nameId;
    std::string m_redThreadTopic;
    std::string m_redThreadSpouseTopic;
};
