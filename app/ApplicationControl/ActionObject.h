#pragma once
// One element of an action structure (the widget-free description of a
// menu, toolbar or shortcut set): an entry, or a submenu. Every element
// carries an action id from its structure's block (ActionIds.h); a submenu
// shares its id with its own header entry.
//
// An element built from a menu node of the tax content reads its caption,
// enabled state, visibility and hint from the node's children "Caption",
// "Enabled", "Visible" and "Hint" at every call, so a menu follows the data
// without being rebuilt. The nodes belong to the data model; an element
// only refers to them, and stops reading them once another schema is
// loaded (its nodes are gone then; the menus are rebuilt after a load).
// Texts are Windows-1252.

#include "datamodel/values/DataType.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

class Command;
class Node;
class cDataManagement;

class ActionObject : public QObject {
public:
    explicit ActionObject(int id);
    // The first, then InitByNode.
    ActionObject(int id, Node* node);
    ~ActionObject() override;

    ActionObject(const ActionObject&) = delete;
    ActionObject& operator=(const ActionObject&) = delete;

    // Takes the node's "Caption", "Enabled", "Visible" and "Hint"; a missing
    // child leaves its part unset. Nothing for a null node. A caption of
    // exactly "-" makes the element a separator.
    void InitByNode(Node* node);

    int getId() const { return m_id; }

    // Whether a "Visible" child is present.
    virtual bool hasVisibleInfo() const;
    // The "Visible" child's value when it is a BOOL; true otherwise.
    virtual bool IsVisible() const;
    // The "Enabled" child's value when it is a BOOL; true otherwise.
    virtual bool isExecutable() const;
    // 1, the normal state.
    virtual int getState() const;
    // The "Hint" child's text; empty unless it holds a STRING.
    virtual std::string getHintText() const;
    virtual bool isSeparator() const;
    // Whether a "Caption" child is present.
    virtual bool hasCaption() const;
    // Empty without "Caption"; its text, or "{ Caption ist kein String }"
    // for a value of another kind.
    virtual std::string getCaption() const;
    // getCaption() as Qt text, converted again only when it changed. A
    // caption built from the node's alone (as every class here builds it)
    // is built again only when the node changed.
    const QString& getCaptionText() const;
    virtual std::string getCommandName() const;
    // The registered command of getCommandName(), or null.
    virtual Command* getBoundCommand() const;
    virtual std::string getIconName() const;
    virtual bool isList() const = 0;

protected:
    // What getCaption() of this class answers, without a copy.
    const std::string& nodeCaption() const;
    // Whether the caption node, of the schema loaded, is as it was read last.
    bool nodeCaptionUnchanged(Node* node) const;
    // The node's current value; INVALID for a missing node, a node of a
    // schema loaded before the current one, or a value the data model
    // could not compute.
    DataType valueOf(Node* node) const;
    // The node while its schema is loaded, else null.
    Node* live(Node* node) const;
    // The child of `node` under the name, or null.
    static Node* child(Node* node, const char* name);

private:
    int m_id;
    Node* m_enabledNode = nullptr;
    Node* m_visibleNode = nullptr;
    Node* m_hintNode = nullptr;
    Node* m_captionNode = nullptr;
    bool m_separator = false;
    // The gateway and the schema the nodes belong to.
    cDataManagement* m_gateway = nullptr;
    unsigned m_schemaGeneration = 0;
    // The caption node's text as last read, and the node's change count
    // then.
    mutable std::string m_caption;
    mutable std::uint16_t m_captionChange = 0;
    mutable bool m_captionRead = false;
    // The caption last converted, its Qt text, whether it came from the
    // node alone, and the node's change count then.
    mutable std::string m_convertedCaption;
    mutable QString m_captionText;
    mutable bool m_textFromNode = false;
    mutable std::uint16_t m_textChange = 0;
};
