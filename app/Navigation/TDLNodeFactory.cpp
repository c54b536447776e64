/*
 * Turns one navigation-tree record into node data and nodes. createNodeData maps the record's
 * properties onto a cTDLNodeData and picks the data-model select path by the branch selector.
 * buildNode then chooses the node kind by the record's type and attaches the result under the
 * parent. For a repeating template, only the placeholder enters the tree; the prototype record,
 * which receives the record's children, stays outside it and is deep-copied for each new record.
 */
#include "app/Navigation/TDLNodeFactory.h"

#include "app/Core/DmInterpreterEx.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "datamodel/model/BinaryTdlNode.h"
#include "datamodel/model/TdlNodeProperties.h"

namespace TDLNodeFactory {

cTDLNodeData createNodeData(const TdbService::TdlNodeProperties& record, cRef<cDmInterpreterEx> interpreter,
                            bool defaultCaption) {
    // Any non-zero branch selector means the second person: the node data get person 1, otherwise
    // 0.
    const bool spouse = record.getbranchSelector() != 0;
    // A topic for the couple as one keeps the first person's data.
    const char* select = record.isNoSpouseSet() || !spouse ? record.getMaleDMNodeName() : record.getFemaleDMNodeName();
    // Only the placeholder is built with the default caption (defaultCaption true); every other
    // node takes the record's caption.
    return cTDLNodeData(interpreter, select, record.getStateInfoDMNode(), record.getExplainText(),
                        defaultCaption ? record.getDefaultCaption() : record.getCaption(),
                        record.getAvailableExpression(), record.getDataExistsExpression(),
                        record.getVisibleExpression(), static_cast<unsigned int>(record.getNodeNumber()),
                        static_cast<unsigned int>(record.getSpouseNodeNumber()),
                        static_cast<unsigned int>(record.getShowDialogID()), record.getHelpTopicName(),
                        record.getHelpTopicArgument(), spouse ? 1 : 0, record.isNoSpouseSet(), record.getNodeName(),
                        record.getRedThreadTopicName(), record.getRedThreadSpouseTopicName());
}

BuiltNode buildNode(const TdbService::TdlNodeProperties& record, cTDLNode* parent,
                    cRef<cDmInterpreterEx> interpreter) {
    // Both pointers stay null without a parent, so callers must check them before attaching
    // children.
    BuiltNode built{nullptr, nullptr};
    if (!parent) return built;
    cTDLTree* tree = parent->GetTree();
    switch (record.getNodeType()) {
    case TdbService::BinaryTdlNode::RepeatingNode:
        // A group is its own children's parent, so the file's child records hang directly below
        // it.
        built.node = built.childrenParent = new cTDLNodeMulti(createNodeData(record, interpreter, false), tree);
        break;
    case TdbService::BinaryTdlNode::RepeatingTemplateNode: {
        // The prototype has no tree and is kept alive only by the placeholder's reference to it.
        cRef<cTDLNodeMultiChild> prototype(
            new cTDLNodeMultiChild(createNodeData(record, interpreter, false), nullptr));
        built.node = new cTDLNodeMultiVirtual(createNodeData(record, interpreter, true), tree, prototype);
        // The record's children go to the prototype, so every record later copied from it carries
        // them; the placeholder itself gets none.
        built.childrenParent = prototype.GetPtr();
        break;
    }
    default:
        built.node = built.childrenParent = new cTDLNode(createNodeData(record, interpreter, false), tree);
        break;
    }
    // The new node is owned through the parent's reference; the returned raw pointers stay valid
    // while the parent, or for the prototype the placeholder, holds it.
    parent->AddChild(cRef<cTDLNode>(built.node));
    return built;
}

}  // namespace TDLNodeFactory
