/*
 * Copy keeps a fresh copy of a topic's data-model branch together with its dialog id. Paste hands
 * that same copy to SetData, so it can be pasted any number of times.
 */
#include "app/Navigation/TDLNodeClipboardContainer.h"

#include "app/Navigation/TDLNode.h"
#include "datamodel/model/DMNodeValueContainer.h"

cTDLNodeClipboardContainer::cTDLNodeClipboardContainer() = default;

cTDLNodeClipboardContainer::~cTDLNodeClipboardContainer() = default;

bool cTDLNodeClipboardContainer::CanCopy(cTDLNode* node) const {
    // Placeholders, and topics without a dialog or a data-model node, have nothing to copy.
    return node && !node->isVirtual() && node->GetDialogId() != 0 && node->GetDMSelectNode();
}

bool cTDLNodeClipboardContainer::Copy(cTDLNode* node) {
    if (!CanCopy(node)) return false;
    auto data = std::make_unique<DMNodeValueContainer>();
    data->copy(node->GetDMSelectNode());
    // The old copy is replaced only here, so a refused Copy keeps it.
    m_data = std::move(data);
    m_dialogId = node->GetDialogId();
    return true;
}

bool cTDLNodeClipboardContainer::CanPaste(cTDLNode* node) const {
    return node && m_data && node->GetDialogId() == m_dialogId;
}

bool cTDLNodeClipboardContainer::Paste(cTDLNode* node) { return CanPaste(node) && node->SetData(m_data.get()); }
