#pragma once
// The clipboard of whole dialogs: the data of one topic, copied from its
// data-model branch, pasted into a topic that shows the same dialog, or
// onto a group's placeholder, where the paste makes a new record. The
// navigator and the record selection share one container through the
// navigation manager.

#include "base/RefCounted.h"

#include <memory>

class DMNodeValueContainer;
class cTDLNode;

class cTDLNodeClipboardContainer : public virtual cRefCounted {
public:
    cTDLNodeClipboardContainer();
    ~cTDLNodeClipboardContainer() override;

    // Takes the topic's data; false when it has none to give.
    bool Copy(cTDLNode* node);
    // Writes the copied data into the topic (undoable); false when the
    // topic does not take them.
    bool Paste(cTDLNode* node);
    bool CanCopy(cTDLNode* node) const;
    // A copy exists and the topic shows the dialog it was taken from.
    bool CanPaste(cTDLNode* node) const;

private:
    std::unique_ptr<DMNodeValueContainer> m_data;
    unsigned int m_dialogId = 0;
};
