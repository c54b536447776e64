/*
 * Holds a navigation node's static description and evaluates it against the data model. The select
 * node is found by path through cDataManagement, and the state, explanation and note nodes lie
 * below it. Refresh evaluates the caption, availability, data and visibility expressions. Notes
 * and explanations are written as undoable edits.
 */
#include "app/Navigation/TDLNodeData.h"

#include "app/Core/ApplicationDataDialog.h"
#include "app/Core/DMAccess.h"
#include "app/Core/DMConst.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DmAttribute.h"
#include "app/Core/UndoRedo.h"
#include "app/Navigation/NavigationTrace.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <utility>

namespace {

// The note path of every node: "Notiz" in the ids of the schema loaded now,
// looked up once per schema.
const NDX& notePath() {
    static NDX path;
    static unsigned generation = 0;
    const unsigned current = cDataManagement::theInstance()->schemaGeneration();
    // The isEmpty test builds the path on the first call, even while the generation is still 0
    // like the static. After that, a new schema rebuilds it once.
    if (generation != current || path.isEmpty()) {
        path = NDX(cDMConst::defNotePath);
        generation = current;
    }
    return path;
}

}  // namespace

// Any person value other than 0 makes a spouse node, so 1 or 2 both give SPOUSE. The note path is
// no parameter; it is the current schema's note path.
cTDLNodeData::cTDLNodeData(cRef<cDmInterpreterEx> interpreter, std::string selectPath, std::string statePath,
                           std::string explainPath, std::string caption, std::string availableExpression,
                           std::string dataExistsExpression, std::string visibleExpression,
                           unsigned int nodeNumber, unsigned int spouseNodeNumber, unsigned int dialogId,
                           std::string guideAlias, std::string guideParam, int person, bool noSpouse,
                           std::string nameId, std::string redThreadTopic, std::string redThreadSpouseTopic)
    : m_selectPath(selectPath),
      m_statePath(statePath),
      m_explainPath(explainPath),
      m_notePath(notePath()),
      m_caption(caption, interpreter),
      m_available(availableExpression, interpreter),
      m_dataExists(dataExistsExpression, interpreter),
      m_visible(visibleExpression, interpreter),
      m_nodeNumber(nodeNumber),
      m_spouseNodeNumber(spouseNodeNumber),
      m_dialogId(dialogId),
      m_guideAlias(std::move(guideAlias)),
      m_guideParam(std::move(guideParam)),
      m_person(person == 0 ? PERSON : SPOUSE),
      m_noSpouse(noSpouse),
      m_nameId(std::move(nameId)),
      m_redThreadTopic(std::move(redThreadTopic)),
      m_redThreadSpouseTopic(std::move(redThreadSpouseTopic)) {}

cTDLNodeData::~cTDLNodeData() = default;

// Copies every descriptive field and the visibility flag, but not the own and branch note counts.
// A node therefore keeps its counts across a data replacement.
cTDLNodeData& cTDLNodeData::operator=(const cTDLNodeData& other) {
    if (this == &other) return *this;
    m_selectPath = other.m_selectPath;
    m_statePath = other.m_statePath;
    m_explainPath = other.m_explainPath;
    m_notePath = other.m_notePath;
    m_caption = other.m_caption;
    m_available = other.m_available;
    m_dataExists = other.m_dataExists;
    m_visible = other.m_visible;
    m_visibleFlag = other.m_visibleFlag;
    m_nodeNumber = other.m_nodeNumber;
    m_spouseNodeNumber = other.m_spouseNodeNumber;
    m_dialogId = other.m_dialogId;
    m_guideAlias = other.m_guideAlias;
    m_guideParam = other.m_guideParam;
    m_person = other.m_person;
    m_noSpouse = other.m_noSpouse;
    m_nameId = other.m_nameId;
    m_redThreadTopic = other.m_redThreadTopic;
    m_redThreadSpouseTopic = other.m_redThreadSpouseTopic;
    return *this;
}

bool cTDLNodeData::Refresh() {
    // Every expression is evaluated against the select node of this moment, which is passed on
    // even when null.
    Node* selectNode = GetDMSelectNode();
    // An empty text has nothing to evaluate: it would only fail.
    const auto evaluate = [selectNode](cDmExpression& expression) {
        return !expression.IsEmpty() && expression.Evaluate(selectNode);
    };
    // All three are evaluated, whatever the first ones gave.
    bool changed = evaluate(m_caption);
    // The call stands left of || so that short-circuiting never skips it once changed is true.
    changed = evaluate(m_available) || changed;
    changed = evaluate(m_dataExists) || changed;

    bool visible = true;
    // A spouse node is hidden while the navigation shows no spouses, and its visibility expression
    // is then not evaluated.
    if (m_person == SPOUSE && !cDMAccess(cDataManagement::theInstance()).NavShowSpouse()) {
        visible = false;
    } else if (!m_visible.IsEmpty()) {
        // The return of this call is ignored; a visibility change counts only through the flag
        // below.
        evaluate(m_visible);
        // A result that is no boolean hides the node; none at all shows it.
        if (m_visible.IsValid()) visible = m_visible.IsBool() && m_visible.GetBool();
    }
    // For example, with the flag true and the expression now false, the flag turns false and
    // Refresh returns true, even if nothing else changed.
    if (visible == m_visibleFlag) return changed;
    m_visibleFlag = visible;
    return true;
}

std::string cTDLNodeData::GetCaption() const {
    // An invalid caption shows the expression text itself.
    return m_caption.IsValid() ? m_caption.Value() : m_caption.GetExpression();
}

bool cTDLNodeData::IsAvailable() const {
    // No expression, or one without a valid result, leaves the node available.
    if (m_available.IsEmpty() || !m_available.IsValid()) return true;
    return m_available.Value();
}

// Without a data-exists expression the node never reports data.
bool cTDLNodeData::HasData() const { return !m_dataExists.IsEmpty() && m_dataExists.Value(); }

bool cTDLNodeData::HasDataExistCondition() const { return !m_dataExists.IsEmpty(); }

bool cTDLNodeData::IsVisible() const { return m_visibleFlag; }

Node* cTDLNodeData::GetDMSelectNode() const { return cDataManagement::theInstance()->GetNode(m_selectPath); }

Node* cTDLNodeData::GetDMStateNode() const {
    // The state path is resolved below the select node, not from the root.
    return cDataManagement::theInstance()->GetNode(GetDMSelectNode(), m_statePath);
}

Node* cTDLNodeData::belowSelectNode(const NDX& path) const {
    // An empty path yields null rather than the select node itself.
    if (path.isEmpty()) return nullptr;
    return cDataManagement::theInstance()->GetNode(GetDMSelectNode(), path);
}

Node* cTDLNodeData::GetDMExplainNode() const { return belowSelectNode(m_explainPath); }
Node* cTDLNodeData::GetDMNoteNode() const { return belowSelectNode(m_notePath); }
bool cTDLNodeData::HasExplanation() const { return GetDMExplainNode() != nullptr; }
bool cTDLNodeData::HasNote() const { return GetDMNoteNode() != nullptr; }

std::string cTDLNodeData::GetExplanation() const {
    // An empty explanation path gives empty text without asking the data model.
    return m_explainPath.isEmpty() ? std::string() : cDmAttribute(m_explainPath).GetString(GetDMSelectNode());
}

std::string cTDLNodeData::GetNote() const { return cDmAttribute(m_notePath).GetString(GetDMSelectNode()); }

bool cTDLNodeData::SetNote(std::string dialogPath, std::string text) {
    // The prefix is converted once. The undo entry reads the prefix followed by the node's
    // caption.
    static const std::string prefix = w1252("Notiz einfügen in: ");
    return writeText(m_notePath, dialogPath, text, prefix);
}

bool cTDLNodeData::SetExplanation(std::string dialogPath, std::string text) {
    static const std::string prefix = w1252("Erläuterung einfügen in: ");
    return writeText(m_explainPath, dialogPath, text, prefix);
}

bool cTDLNodeData::writeText(const NDX& path, const std::string& dialogPath, const std::string& text,
                             const std::string& undoPrefix) {
    Node* selectNode = GetDMSelectNode();
    // The target must already exist; writeText never creates a note or explanation node.
    Node* target = selectNode && !path.isEmpty() ? selectNode->getNode(path) : nullptr;
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    if (!target || !stack) {
        traceNavigation("Notiz oder Erläuterung ohne Datenknoten verworfen: " + dialogPath);
        return false;
    }
    // The dialog path travels with the edit in an ApplicationDataDialog, and the result is
    // whatever push returns.
    auto* command = new DMUndoCmdEdit(target, DataType(text), new ApplicationDataDialog(dialogPath, 0, -1, -1));
    command->setDescription(undoPrefix + GetCaption());
    return stack->push(command);
}

std::int32_t cTDLNodeData::getNoteExplainCount() const {
    // Both texts are read afresh, so the count is 0, 1 or 2.
    return (GetNote().empty() ? 0 : 1) + (GetExplanation().empty() ? 0 : 1);
}

std::int32_t cTDLNodeData::getBranchNoteExplainCount() const {
    // For example, own 1 and branch 3 give 4.
    return m_ownNoteExplainCount + m_branchNoteExplainCount;
}

std::int32_t cTDLNodeData::getNoteExplainState() const {
    // Own texts outrank the branch. Own 1 and branch 3 give 1; own 0 and branch 3 give 2; both 0
    // give 0.
    if (m_ownNoteExplainCount > 0) return 1;
    return m_branchNoteExplainCount > 0 ? 2 : 0;
}

void cTDLNodeData::Clear() {
    // Paths fall back to the data-model root rather than to empty ones. The visibility flag and
    // both note counts are left as they are.
    const NDX& root = cDataManagement::theInstance()->GetRootNDX();
    m_selectPath = root;
    m_statePath = root;
    m_explainPath = root;
    m_notePath = root;
    m_caption.Clear();
    m_available.Clear();
    m_dataExists.Clear();
    m_visible.Clear();
    m_nodeNumber = NO_NUMBER;
    m_spouseNodeNumber = NO_NUMBER;
    m_dialogId = 0;
    m_guideAlias.clear();
    m_guideParam.clear();
    m_nameId.clear();
    m_person = PERSON;
    m_noSpouse = false;
}
