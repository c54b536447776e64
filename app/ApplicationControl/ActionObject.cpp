/*
 * Holds an element's id and pointers to its node's caption, enabled, visible and hint children,
 * taken once by InitByNode together with the schema generation. Every read passes through live(),
 * which stops handing out the nodes once the generation moves on. valueOf turns data model
 * exceptions into an invalid value. The caption text is cached against the node's dirty flag and
 * change count. getCaptionText also caches the converted Qt string, so unchanged captions are not
 * read or converted again.
 */
#include "app/ApplicationControl/ActionObject.h"

#include "app/Core/DMConst.h"
#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMException.h"
#include "services/Encoding.h"

#include <exception>
#include <utility>

ActionObject::ActionObject(int id) : m_id(id) {}

ActionObject::ActionObject(int id, Node* node) : ActionObject(id) { InitByNode(node); }

ActionObject::~ActionObject() = default;

Node* ActionObject::child(Node* node, const char* name) {
    try {
        // Any exception from the lookup makes the child count as missing.
        return node ? node->getNode(NDX(name)) : nullptr;
    } catch (const DMException&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void ActionObject::InitByNode(Node* node) {
    if (!node) return;
    m_gateway = cDataManagement::theInstance();
    // live() compares against this number; after another schema is loaded no node is read.
    m_schemaGeneration = m_gateway->schemaGeneration();
    m_captionNode = child(node, cDMConst::menuCaption);
    // Decided once; a caption changed to "-" later does not make the element a separator.
    m_separator = nodeCaption() == "-";
    m_enabledNode = child(node, cDMConst::menuEnabled);
    m_visibleNode = child(node, cDMConst::menuVisible);
    m_hintNode = child(node, cDMConst::menuHint);
}

Node* ActionObject::live(Node* node) const {
    // The node is tested first, so an element that never read a node does not touch its null
    // gateway.
    return node && m_schemaGeneration == m_gateway->schemaGeneration() ? node : nullptr;
}

DataType ActionObject::valueOf(Node* node) const {
    node = live(node);
    if (!node) return DataType();
    try {
        return node->get();
    } catch (const DMException&) {
        return DataType();
    } catch (const std::exception&) {
        return DataType();
    }
}

bool ActionObject::hasVisibleInfo() const { return live(m_visibleNode) != nullptr; }

bool ActionObject::IsVisible() const {
    // A child that yields no BOOL, an invalid value from a stale schema included, reads as
    // visible.
    if (!m_visibleNode) return true;
    const DataType visible = valueOf(m_visibleNode);
    return visible.getType() == DataType::BOOL ? visible.getBool() : true;
}

bool ActionObject::isExecutable() const {
    if (!m_enabledNode) return true;
    const DataType enabled = valueOf(m_enabledNode);
    return enabled.getType() == DataType::BOOL ? enabled.getBool() : true;
}

int ActionObject::getState() const { return 1; }

std::string ActionObject::getHintText() const {
    const DataType hint = valueOf(m_hintNode);
    return hint.getType() == DataType::STRING ? hint.getString() : std::string();
}

bool ActionObject::isSeparator() const { return m_separator; }

bool ActionObject::hasCaption() const { return live(m_captionNode) != nullptr; }

std::string ActionObject::getCaption() const { return nodeCaption(); }

bool ActionObject::nodeCaptionUnchanged(Node* node) const {
    // Every change of a value makes its node dirty and counts.
    return m_captionRead && !node->isDirty() && node->changeCounter() == m_captionChange;
}

const std::string& ActionObject::nodeCaption() const {
    static const std::string none;
    Node* node = live(m_captionNode);
    if (!node) return none;
    if (!nodeCaptionUnchanged(node)) {
        const DataType caption = valueOf(node);
        // A non-text value shows a fixed placeholder rather than an empty caption.
        m_caption = caption.getType() == DataType::STRING ? caption.getString()
                                                           : std::string("{ Caption ist kein String }");
        m_captionChange = node->changeCounter();
        m_captionRead = true;
    }
    return m_caption;
}

const QString& ActionObject::getCaptionText() const {
    // A caption of the node stands alone (an entry's shortcut text never
    // changes); one taken from elsewhere is asked for again.
    Node* node = live(m_captionNode);
    // The fast path requires that the last text came from the node and that the node is unchanged;
    // captions from a command are asked for on every call.
    if (m_textFromNode && node && !node->isDirty() && node->changeCounter() == m_textChange) return m_captionText;
    std::string caption = getCaption();
    // Empty when there is no caption node, so command captions never take the fast path.
    m_textFromNode = !nodeCaption().empty();
    m_textChange = node ? node->changeCounter() : 0;
    // isNull covers the first call, when nothing was converted yet.
    if (caption != m_convertedCaption || m_captionText.isNull()) {
        m_captionText = Encoding::toQString(caption);
        m_convertedCaption = std::move(caption);
    }
    return m_captionText;
}

std::string ActionObject::getCommandName() const { return std::string(); }

Command* ActionObject::getBoundCommand() const { return nullptr; }

std::string ActionObject::getIconName() const { return std::string(); }
