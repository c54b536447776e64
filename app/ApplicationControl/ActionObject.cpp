#include "app/ApplicationControl/ActionObject.h"

#include "app/Core/DMConst.h"
#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMException.h"

#include <exception>

ActionObject::ActionObject(int id) : m_id(id) {}

ActionObject::ActionObject(int id, Node* node) : ActionObject(id) { InitByNode(node); }

ActionObject::~ActionObject() = default;

Node* ActionObject::child(Node* node, const char* name) {
    try {
        return node ? node->getNode(NDX(name)) : nullptr;
    } catch (const DMException&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void ActionObject::InitByNode(Node* node) {
    if (!node) return;
    m_schemaGeneration = cDataManagement::theInstance()->schemaGeneration();
    m_captionNode = child(node, cDMConst::menuCaption);
    m_separator = ActionObject::getCaption() == "-";
    m_enabledNode = child(node, cDMConst::menuEnabled);
    m_visibleNode = child(node, cDMConst::menuVisible);
    m_hintNode = child(node, cDMConst::menuHint);
}

Node* ActionObject::live(Node* node) const {
    return m_schemaGeneration == cDataManagement::theInstance()->schemaGeneration() ? node : nullptr;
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
    const DataType visible = valueOf(m_visibleNode);
    return visible.getType() == DataType::BOOL ? visible.getBool() : true;
}

bool ActionObject::isExecutable() const {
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

std::string ActionObject::getCaption() const {
    if (!hasCaption()) return std::string();
    const DataType caption = valueOf(m_captionNode);
    return caption.getType() == DataType::STRING ? caption.getString() : std::string("{ Caption ist kein String }");
}

std::string ActionObject::getCommandName() const { return std::string(); }

std::string ActionObject::getIconName() const { return std::string(); }
