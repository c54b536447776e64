/*
 * Connects an editable combo box to a combo-box node. updateUI rebuilds the entries from the
 * node's list and picks the entry matching the node's value. changeValue then stores the shown
 * choice "text;index" as the control's default value, which serves as the baseline. Commits run
 * through validateAndCommit on activation, on Tab, on leaving focus and after arrow steps, and
 * notifyCommitValue hands committedText to commitTypedText. Several handlers do nothing while the
 * dialog engine reports CONTROL_BUSY. The key handler sends undo and redo to the command queue,
 * opens the list, or steps through entries.
 */
#include "app/DialogSystem/UI/UI_ComboBoxControl.h"

#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/UI/UI_ComboBoxStyle.h"
#include "app/DialogSystem/UI/UI_ComboEditControl.h"
#include "app/DialogSystem/UI/UI_Geometry.h"
#include "app/DialogSystem/UI/UI_Palette.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_ComboBoxControl.h"
#include "app/QtExtensions/JVXColors.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DataType.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStylePainter>

#include <exception>

namespace {

// A selection list is 12 dialog units high, whatever the file says.
constexpr int kListHeightUnits = 12;
// Milliseconds the command queue waits before running a queued command.
constexpr int kQueueDelayMs = 10;

// A list is a container, and so is each key/text pair inside it.
bool isContainer(const DataType& value) { return value.getType() == DataType::CONTAINER; }

}  // namespace

UI_ComboBoxControl::UI_ComboBoxControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QComboBox(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name), m_pEdit(nullptr) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    setEditable(true);
    setWhatsThis(QStringLiteral("Auswahlzeile"));
    // The custom edit field replaces the combo's own line edit, and the combo box takes ownership
    // of it.
    m_pEdit = new UI_ComboEditControl(this, nullptr);
    setLineEdit(m_pEdit);
    // The combo box switches the field's menu off; the field has its own.
    m_pEdit->setContextMenuPolicy(Qt::DefaultContextMenu);
    // activated fires only for a choice the user makes, not for setCurrentIndex calls in this
    // code.
    connect(this, qOverload<int>(&QComboBox::activated), this, &UI_ComboBoxControl::commitModifiedValue);
}

bool UI_ComboBoxControl::engineBusy() const {
    const DialogSystem* engine = getDialogSystem();
    return engine && engine->getControlState() == CONTROL_BUSY;
}

// --- set-up -----------------------------------------------------------------------

void UI_ComboBoxControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    const QRect place = scaledRect(rect, scaleX, scaleY);
    move(place.left() - 3, place.top());
    // Only the height ignores the rectangle: with scaleY 16 it is 12 * 16 / 8 = 24 px, and a rect
    // 100 units high gives (100 + 12) / 11 = 10 visible entries.
    resize(place.width() + 6, CrossPlatformApi::MulDiv(kListHeightUnits, scaleY, 8));
    setMaxVisibleItems((rect.height() + 12) / 11);
}

bool UI_ComboBoxControl::initStyle(int scaleX, int scaleY) {
    // NoInsert keeps typed text from becoming a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(false);
    UI_Control::initStyle(scaleX, scaleY);
    UI_ComboBoxStyle* shared = UI_ComboBoxStyle::shared();
    ADL_Control* control = getADLControl();
    setWhatsThis(control && control->isReadonly() ? QStringLiteral("ReadOnlyInfofeld") : QStringLiteral("Auswahlzeile"));
    if (isInTable() && shared) setStyle(shared);
    // changeValue after updateUI sets the baseline even when no entry matched and the text was
    // cleared, giving "".
    updateUI();
    changeValue();
    return true;
}

// --- entries and choice --------------------------------------------------------

void UI_ComboBoxControl::updateUI() {
    auto* control = dynamic_cast<ADL_ComboBoxControl*>(getADLControl());
    if (!control) return;
    const DataType value = control->getControlData();
    const DataType list = control->buildStringList();
    int match = -1;
    bool unmatchedPairs = false;
    if (isContainer(list)) {
        QStringList texts;
        const DMContainerType entries = list.getContainer();
        // Container positions start at 1. A pair holds its key at 1 and its shown text at 2; a
        // pair with fewer than two elements adds no entry, which shifts later indices.
        for (int position = 1; position <= entries.size(); ++position) {
            const DataType& entry = entries.getConstRef(static_cast<unsigned>(position));
            if (isContainer(entry)) {
                if (entry.size() < 2) continue;
                const DMContainerType pair = entry.getContainer();
                const DataType& key = pair.getConstRef(1);
                // texts.size() before the append is the index the matching entry is about to get.
                if (key.getType() == value.getType() && key == value) match = texts.size();
                else if (match < 0) unmatchedPairs = true;
                texts << Encoding::toQString(pair.getConstRef(2).asString(false, 2));
            } else if (entry.getType() == DataType::STRING) {
                if (value.getType() == DataType::STRING && entry == value) match = texts.size();
                texts << Encoding::toQString(entry.asString(false, 2));
            }
        }
        // The rebuild runs with signals blocked, so clearing and refilling reach no listeners.
        const bool wasBlocked = blockSignals(true);
        clear();
        clearEditText();
        addItems(texts);
        blockSignals(wasBlocked);
    }
    if (match >= 0) {
        setCurrentIndex(match);
        changeValue();
        return;
    }
    // Example: value INT 2 with entries "a", "b", "c" shows index 1, "b"; 0, 4 or any pair list
    // clears the text instead.
    if (value.getType() == DataType::INT && value.getInt() >= 1 && !unmatchedPairs && value.getInt() <= count()) {
        setCurrentIndex(value.getInt() - 1);
        changeValue();
        return;
    }
    clearEditText();
}

void UI_ComboBoxControl::changeValue() {
    ADL_Control* control = getADLControl();
    const std::string shown = Encoding::fromQString(currentText());
    if (control) {
        // For instance, "Ja" at index 0 gives "Ja;0"; empty text or no current index gives "".
        if (!shown.empty() && currentIndex() >= 0)
            control->setDefaultValue((shown + ";" + std::to_string(currentIndex())).c_str());
        else
            control->setDefaultValue("");
    }
    if (!m_pEdit) return;
    // With focus, moving to the end and marking back to the start selects the whole text with the
    // cursor at the start; without focus, the cursor only goes to the start so a long text shows
    // from its beginning.
    if (hasFocus()) {
        m_pEdit->end(false);
        m_pEdit->home(true);
    } else {
        m_pEdit->home(false);
    }
}

void UI_ComboBoxControl::notifyValueChanged() { updateUI(); }

void UI_ComboBoxControl::notifyVisibilityChanged() {
    UI_Interface::notifyVisibilityChanged();
    ADL_Control* control = getADLControl();
    // The baseline is only refreshed while the node is visible.
    if (control && control->isVisible()) changeValue();
}

void UI_ComboBoxControl::notifyGreyChanged() {
    ADL_Control* control = getADLControl();
    if (!control) return;
    const bool grey = control->isGrey();
    updateUI();
    m_pEdit->setEnabled(!grey);
    setEnabled(!grey);
    // ClickFocus keeps Tab from stopping on a grey, read-only or hidden box; only a click focuses
    // it.
    if (grey || control->isReadonly() || !control->isVisible())
        setFocusPolicy(Qt::ClickFocus);
    else
        setFocusPolicy(Qt::WheelFocus);
}

// --- commit -----------------------------------------------------------------------

QString UI_ComboBoxControl::committedText() const {
    const QString shown = currentText();
    if (shown.isEmpty()) return shown;
    // MatchFixedString matches case-insensitively: "ja" among "Nein", "Ja" gives "ja;1", and a
    // text that is no entry gives "text;-1".
    return shown + ";" + QString::number(findText(shown, Qt::MatchFixedString));
}

bool UI_ComboBoxControl::notifyCommitValue(bool silent) {
    return commitTypedText(Encoding::fromQString(committedText()), silent);
}

void UI_ComboBoxControl::commitValue() {
    try {
        validateAndCommit(VALIDATION_SILENT);
        // The text is selected again after the silent commit.
        selectCtrl();
    } catch (const std::exception&) {
        // A failed store leaves the box usable; the node keeps its value.
    }
}

void UI_ComboBoxControl::commitModifiedValue() {
    if (ADL_Control* control = getADLControl()) control->setDefaultValue("");
    commitValue();
}

// --- colours ----------------------------------------------------------------------

QPalette UI_ComboBoxControl::createCurrentPalette() const {
    QPalette palette = controlPalette(*this, QPalette::Base, JVXColors::getDisabledBackgroundColor());
    palette.setBrush(QPalette::Disabled, QPalette::WindowText, JVXColors::getDisabledTextColor());
    palette.setBrush(QPalette::Disabled, QPalette::Text, JVXColors::getDisabledTextColor());
    return palette;
}

void UI_ComboBoxControl::applyColors() {
    if (!m_pEdit) return;
    const QPalette created = createCurrentPalette();
    m_pEdit->setPalette(created);
    QPalette own = palette();
    // The box copies only WindowText from the created palette, for all three colour groups, and
    // keeps its other roles; the edit field gets the whole palette.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        own.setBrush(group, QPalette::WindowText, created.brush(group, QPalette::WindowText));
    setPalette(own);
}

void UI_ComboBoxControl::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Frame and arrow first, then the label, drawn over them with the Text colour as the pen.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// --- focus, keys, mouse ---------------------------------------------------------

void UI_ComboBoxControl::selectCtrl() {
    if (m_pEdit) m_pEdit->selectCtrl();
}

void UI_ComboBoxControl::deselectCtrl() {
    if (m_pEdit) m_pEdit->deselectCtrl();
}

void UI_ComboBoxControl::setEventFilter(QObject* watched, QObject* filter) {
    auto* combo = dynamic_cast<UI_ComboBoxControl*>(watched);
    if (!combo) return;
    // The edit field gets the filter as well, because typed keys go to it rather than to the box.
    combo->installEventFilter(filter);
    if (combo->m_pEdit) combo->m_pEdit->installEventFilter(filter);
}

void UI_ComboBoxControl::setFocus() {
    if (!engineBusy()) QWidget::setFocus(Qt::OtherFocusReason);
}

bool UI_ComboBoxControl::focusNextPrevChild(bool next) {
    // The value is committed before Tab moves the focus on.
    commitValue();
    return QWidget::focusNextPrevChild(next);
}

void UI_ComboBoxControl::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (engineBusy()) return;
    if (DialogSystem* engine = getDialogSystem()) engine->setCurrentUIControl(this, false);
}

void UI_ComboBoxControl::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Losing focus to another window or to the box's own list popup commits nothing.
    if (engineBusy() || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget* next = QApplication::focusWidget();
    // Focus that stays inside this box (its edit, its list, itself) or goes nowhere keeps the
    // value uncommitted and only reselects it.
    if (!next || next == m_pEdit || next == view() || next == this) {
        selectCtrl();
        return;
    }
    if (validateAndCommit(VALIDATION_NOTIFY) == CONTROL_INVALID) {
        // An invalid value takes the focus back so it can be corrected.
        selectCtrl();
        setFocus();
    }
}

// The wheel event is accepted without the base handler, so it neither changes the choice nor
// scrolls a parent.
void UI_ComboBoxControl::wheelEvent(QWheelEvent* event) { event->accept(); }

void UI_ComboBoxControl::queueCommand(const char* name) {
    CommandRegistry* registry = CommandRegistry::theInstance();
    Command* command = registry->getCommand(name);
    auto* queue = dynamic_cast<CommandCommandQueue*>(registry->getCommand("CommandQueue"));
    // An unknown command name or a missing queue leaves the key without effect.
    if (!command || !queue) return;
    queue->addCommand(command);
    queue->triggerAsync(kQueueDelayMs);
}

void UI_ComboBoxControl::step(int direction) {
    const QString before = currentText();
    // Example: entries "A", "B", "C" showing "b" find index 1, so Down goes to "C"; on "C" Down
    // does nothing. Typed text that is no entry falls back to the current index.
    int position = findText(before, Qt::MatchFixedString);
    if (position < 0) position = currentIndex();
    const int target = position + direction;
    if (target >= 0 && target < count()) {
        setCurrentIndex(target);
        changeValue();
        // The baseline becomes the text shown before the step, without a position, replacing the
        // "text;index" changeValue just stored.
        if (ADL_Control* control = getADLControl()) control->setDefaultValue(Encoding::fromQString(before).c_str());
    }
}

void UI_ComboBoxControl::keyPressEvent(QKeyEvent* event) {
    if (processNextCtrlKeyEvent(event)) return;
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key == Qt::Key_Escape) {
        // Escape reloads the node's value, discarding typed text, before the base class handles
        // it.
        notifyValueChanged();
        selectCtrl();
        QComboBox::keyPressEvent(event);
        return;
    }
    if (modifiers & Qt::ControlModifier) {
        if (key == Qt::Key_Z || key == Qt::Key_Y) {
            queueCommand(key == Qt::Key_Z ? "JVXUndo" : "JVXRedo");
            event->accept();
            return;
        }
    }
    if ((key == Qt::Key_Space && (modifiers & Qt::ControlModifier)) ||
        (key == Qt::Key_Down && (modifiers & Qt::AltModifier))) {
        showPopup();
        event->accept();
        return;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // In a table, plain Up and Down are left to the table; Ctrl with them steps the entries.
        if (isInTable() && !(modifiers & Qt::ControlModifier)) {
            event->ignore();
            return;
        }
        if (key == Qt::Key_Down && currentText().isEmpty()) {
            // Going through -1 forces a real index change, so Down on cleared text shows entry 0
            // even when index 0 was already current.
            setCurrentIndex(-1);
            setCurrentIndex(0);
        } else {
            step(key == Qt::Key_Down ? 1 : -1);
        }
        // Every arrow step commits, even one that hit the end of the list.
        commitValue();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void UI_ComboBoxControl::showPopup() {
    DialogSystem* engine = getDialogSystem();
    UI_Control* current = engine ? engine->getCurrentUIControl() : nullptr;
    if (current && current != this) {
        const ControlState state = current->validateAndCommit(VALIDATION_SILENT);
        // The list stays closed unless the current control's commit succeeds with or without a
        // change.
        if (state != CONTROL_CHANGED && state != CONTROL_UNCHANGED) return;
    }
    // With the text cleared, no entry is preselected in the opened list.
    if (currentText().isEmpty()) setCurrentIndex(-1);
    QComboBox::showPopup();
}

// --- menu --------------------------------------------------------------------------

void UI_ComboBoxControl::sl_copy_goto() { DialogDataMenu::copyGotoPath(this); }

QMenu* UI_ComboBoxControl::buildContextMenu() {
    // A cell offers the entries of its table, which the table adds.
    if (isInTable()) return nullptr;
    return DialogDataMenu::create(getDialogSystem());
}

void UI_ComboBoxControl::contextMenuEvent(QContextMenuEvent* event) {
    DialogDataMenu::exec(buildContextMenu(), event);
}
