/*
 * Connects navigation tree events to the dialog engine: it decides whether the dialog on screen
 * may be left, and shows a node's dialog, or its guide when it has no dialog, once the node
 * becomes active. StartTransaction and EndTransaction nest, and m_transactionDepth counts them.
 * Inside a transaction, the latest node change is held in m_pPendingNode and caption changes are
 * only recorded, and both are applied when the outermost transaction ends. Leave checks are off
 * during a transaction and after the active node is removed. They come back on at transaction end
 * or on reset. m_pShownNode records whose dialog is shown, so only leaving that node runs the
 * checks.
 */
#include "app/DialogSystem/engine/NavigationObserverChangeDialog.h"

#include "app/Core/DataManagement.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/PredefinedSearch.h"
#include "app/Navigation/TDLNode.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "services/Encoding.h"

#include <QCoreApplication>
#include <QThread>

NavigationObserverChangeDialog::NavigationObserverChangeDialog(DialogSystem* engine)
    : processPendingEvents([] {
          // Before the program's event loop runs there is nothing on screen
          // to settle, and a quit request handled now would be lost.
          if (QThread::currentThread()->loopLevel() == 0) return;
          // One pass over what is pending: a timer that keeps firing (the
          // idle work) must not hold the step for seconds.
          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      }),
      m_pEngine(engine) {
    m_priority = kPriority;
}

// Nothing is saved here, so saving never blocks a node change.
bool NavigationObserverChangeDialog::SaveData(cTDLNode*) { return true; }

// The engine is only asked when the shown node is being left for another node while checks are on.
// Every other case allows the change.
bool NavigationObserverChangeDialog::CanChangeNode(cTDLNode* from, cTDLNode* to) {
    if (!from) return true;
    if (m_pShownNode && from != m_pShownNode) return true;
    if (to && to == m_pShownNode) return true;
    if (!m_leaveChecksOn) return true;
    // With no destination, the engine gets unsigned -1 and an invalid target, so no goto variables
    // are written.
    if (!to) return m_pEngine->canCloseDialog(static_cast<unsigned int>(-1), GotoNavigation::GotoRepresentation());
    const GotoNavigation::ExecuteContext context(nullptr, to->GetDMSelectNode());
    const GotoNavigation::GotoRepresentation target(to->GetTDLPath(), context);
    return m_pEngine->canCloseDialog(to->GetDialogId(), target);
}

// The flag is passed on inverted as newDlg. Outside a transaction the node is shown at once;
// inside one, only the last node changed to is kept.
void NavigationObserverChangeDialog::NodeChanged(cTDLNode*, cTDLNode* to, bool flag) {
    if (!to) return;
    m_pendingNewDlg = !flag;
    if (m_transactionDepth == 0) {
        nodeSpecificAction(to, !flag);
        m_pShownNode = to;
    } else {
        m_pPendingNode = to;
    }
}

// A null node only empties the dialog area.
void NavigationObserverChangeDialog::nodeSpecificAction(cTDLNode* node, bool newDlg) {
    if (!node) {
        m_pEngine->showDialog(static_cast<cTDLNode*>(nullptr), newDlg);
        return;
    }
    if (node->GetDialogId() != 0) {
        // Keep the node alive while events run: a queued step may remove it.
        const cRef<cTDLNode> hold(node);
        if (processPendingEvents) processPendingEvents();
        // A jump queued meanwhile may have made another node the active
        // one; that step shows its own dialog.
        const cRef<cTDLNode> active = SystemFunctions::theInstance()->getActiveNode();
        // If no node is active, the dialog is still shown.
        if (active.GetPtr() && active.GetPtr() != node) return;
        m_pEngine->showDialog(node, newDlg);
        return;
    }
    // For a node without a dialog, the dialog area is emptied and the node's guide is shown. Any
    // guide parameter is evaluated against the data root and becomes the topic's arguments.
    m_pEngine->showDialog(static_cast<cTDLNode*>(nullptr), newDlg);
    HelpTopic topic;
    topic.setTopicName(Encoding::toQString(node->GetGuideAlias()));
    topic.setDMSelectNode(node->GetDMSelectNode());
    const std::string parameter = node->GetGuideParam();
    if (!parameter.empty()) {
        cDataManagement* data = cDataManagement::theInstance();
        topic.setTopicArgumentList(
            Expression(data->GetDataManager().getSchemaContext(), data->GetRoot(), nullptr, parameter.c_str()));
    }
    SystemFunctions::theInstance()->showGuide(topic, true);
}

// Outside a transaction, the caption of the active node is refreshed at once. Inside one, a change
// to the shown node is only recorded, and the caption is refreshed in EndTransaction.
void NavigationObserverChangeDialog::DataChanged(cTDLNode* node) {
    if (m_transactionDepth == 0) {
        if (node && node == SystemFunctions::theInstance()->getActiveNode().GetPtr()) m_pEngine->refreshCaption(node);
    } else if (node && node == m_pShownNode) {
        m_shownNodeChanged = true;
    }
}

// The engine hears of the removal first. Removing the active node turns the leave checks off, so
// stepping away from it asks nothing. Both stored pointers are cleared if they name the node.
void NavigationObserverChangeDialog::Removing(cTDLNode* node) {
    m_pEngine->notifyRemoving(node);
    if (node && node == SystemFunctions::theInstance()->getActiveNode().GetPtr()) m_leaveChecksOn = false;
    if (node == m_pPendingNode) m_pPendingNode = nullptr;
    if (node == m_pShownNode) m_pShownNode = nullptr;
}

// Only the outermost start turns the checks off and records the active node as shown.
void NavigationObserverChangeDialog::StartTransaction() {
    if (m_transactionDepth == 0) {
        m_leaveChecksOn = false;
        m_pShownNode = SystemFunctions::theInstance()->getActiveNode().GetPtr();
    }
    ++m_transactionDepth;
}

// An unmatched end is ignored. A pending node is shown if it is visible and available; otherwise
// the next dialog found after it is jumped to. A caption refresh only happens when no node is
// pending.
void NavigationObserverChangeDialog::EndTransaction() {
    if (m_transactionDepth == 0) return;
    if (--m_transactionDepth > 0) return;
    if (cTDLNode* pending = m_pPendingNode) {
        m_pPendingNode = nullptr;
        if (pending->IsVisible() && pending->IsAvailable()) {
            nodeSpecificAction(pending, m_pendingNewDlg);
            m_pShownNode = pending;
        } else if (const cRef<cTDLNode> next = WzqPredefinedSearch::theInstance()->findNextDlg(pending); next.GetPtr()) {
            SystemFunctions::theInstance()->gotoDialog(next, true);
        }
    } else if (m_shownNodeChanged && m_pShownNode) {
        m_pEngine->refreshCaption(m_pShownNode);
    }
    m_leaveChecksOn = true;
    m_shownNodeChanged = false;
}

// Restores the defaults without touching m_transactionDepth.
void NavigationObserverChangeDialog::reset() {
    m_pShownNode = nullptr;
    m_pPendingNode = nullptr;
    m_shownNodeChanged = false;
    m_pendingNewDlg = true;
    m_leaveChecksOn = true;
}

// After the tree is cleared, the state is reset and the dialog area is emptied.
void NavigationObserverChangeDialog::Clearing(cTDLTree*) {
    reset();
    nodeSpecificAction(nullptr, true);
}

void NavigationObserverChangeDialog::ShutDown() { reset(); }
