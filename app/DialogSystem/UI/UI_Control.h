#pragma once
// The base of every widget control of a dialog: the control it shows, its
// place in an input table, the state of its last commit and the marking of
// open plausibility messages; the commit protocol that turns a typed value
// into a checked value of the tax data; colours by read-only, focus and
// message state; the tab order; Return as Tab; and the drop of import data.
//
// A concrete control derives from a Qt widget class first and from this
// class second and reaches its widget by a dynamic cast (getWidget); a
// control without a widget (a table column) is a UI_Control alone.

#include "app/Core/ImportData.h"
#include "app/Core/ImportDataSink.h"
#include "app/DialogSystem/UI/UI_Interface.h"

#include <QColor>
#include <QPalette>
#include <string>

class DialogSystem;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QKeyEvent;
class QObject;

class UI_Control : public UI_Interface, public ImportDataSink {
public:
    // The marking of a control by open plausibility messages; it only rises
    // through addValidationState.
    enum ValState {
        VAL_NONE = 0,
        VAL_WARNING = 1,
        VAL_ERROR = 2,
    };

    // Linked to the control at once (null for none); parent and name are
    // kept as given (the name is a static text).
    UI_Control(ADL_Control* control, UI_Control* parent, const char* name);
    // Unlinks the control and tells the import windows that this target is
    // gone.
    ~UI_Control() override;

    // --- commit ---------------------------------------------------------
    ControlState validateAndCommit(ValidationNotification notification) override;
    // A silent commit before the focus moves on.
    void prepareLeaveControl() { validateAndCommit(VALIDATION_SILENT); }
    // The commit of a field the user leaves: a refused value keeps the
    // user there with the value selected.
    void commitOrStay();
    // Stores the state and reports a change to the engine.
    virtual void setControlState(ControlState state);
    ControlState getControlState() const { return m_controlState; }

    // --- set-up by the dialog window ------------------------------------
    // Drops, import target, font, cell frame and colours; false without a
    // widget. The scale factors are the dialog's; the base ignores them.
    virtual bool initStyle(int scaleX, int scaleY);
    virtual void initValue() { notifyValueChanged(); }
    // Focus policy and place after `previous` in the tab chain; itself.
    virtual UI_Control* insertInTabOrderAfter(UI_Control* previous);
    // Itself when it can take the focus when the dialog opens, else null.
    virtual UI_Control* getFirstTabControl();
    virtual UI_Control* getFocusControl() { return this; }
    virtual int getDefaultAlignment() const;

    // --- UI_Interface defaults of a widget without a value ----------------
    void notifyValueChanged() override {}
    // Reloads, enables the widget exactly when the control is not grey and
    // repaints.
    void notifyGreyChanged() override;
    void notifyCaptionChanged() override {}
    void notifyStructureChanged() override {}
    void initGeometry(const Rect&, int, int) override {}
    QWidget* getWidget() const override;
    // A child asks the control that holds it to show or hide it.
    virtual void notifyVisibilityChanged(UI_Control* child);
    using UI_Interface::notifyVisibilityChanged;

    // --- the engine's focus and selection requests ------------------------
    // This control became the dialog's current control.
    virtual bool notifyControlChanged(const QFocusEvent* event);
    virtual void selectCtrl() {}
    virtual void deselectCtrl() {}
    virtual void clearContents() {}

    // --- colours ----------------------------------------------------------
    virtual void applyColors();
    virtual QPalette createCurrentPalette() const;
    // The palette with the control's colours on the given background role.
    QPalette createPalette(QPalette::ColorRole backgroundRole) const;
    virtual QColor getControlBackgroundColor() const;
    virtual QColor getControlForegroundColor() const;
    virtual QColor getBkgColorDefault() const;
    virtual QColor getBkgColorActive() const;
    ValState getValidationState() const { return m_validationState; }
    void setValidationState(ValState state);
    // Raises the marking; the stored one.
    ValState addValidationState(ValState state);
    // Whether the focused field is to be highlighted ("Anzeige"/
    // "HighlightActiveInput").
    static bool getMarkActiveInput();
    // The point size of a control font of size 0.
    static int defaultControlFontSize();

    // --- keys ---------------------------------------------------------------
    // Return and Enter move the focus like Tab (with Shift like Backtab);
    // true when the key was handled.
    virtual bool processNextCtrlKeyEvent(QKeyEvent* event);
    // Commits a control that Tab cannot leave (the only one of its dialog).
    virtual void updateSingleControl(ADL_Control* control);
    // Moves the focus on from this control's widget; false for a widget
    // that has no such move.
    virtual bool focusNextChild(bool next);

    // --- import data ------------------------------------------------------
    bool canImport(ImportData*) override { return false; }
    bool import(ImportData*) override { return false; }
    virtual void dropEvent(QDropEvent* event);
    virtual void dragMoveEvent(QDragMoveEvent* event);
    // Focus and selection after an import into `target`.
    void setFocusCellAfterImport(UI_Control* target);
    // The import of an item into a field of a kind: the table's cell editor
    // is left around it, and the field is selected afterwards.
    template <class Field>
    bool importInto(ImportData* item, Field* field) {
        if (!item) return false;
        leaveTableEditor();
        const bool imported = item->importInto(field);
        enterTableEditor();
        setFocusCellAfterImport(field);
        return imported;
    }
    virtual void leaveTableEditor();
    virtual void enterTableEditor();

    // --- others -----------------------------------------------------------
    // The jump text that addresses this control on the active navigation
    // node; empty without one.
    virtual std::string getGotoPath() const;
    virtual void setEventFilter(QObject* watched, QObject* filter);
    virtual void setRow(int row) { m_row = row; }
    virtual int getRow() const { return m_row; }
    UI_Control* getParentControl() const { return m_pParent; }
    const char* getName() const { return m_name; }
    DialogSystem* getDialogSystem() const;

protected:
    // Whether this control edits a cell of an input table.
    bool isInTable() const;
    // The commit of typed text: the control's pre-validation (a refusal
    // shows its message and selects the field unless silent), then its
    // rules; whether the text was accepted.
    bool commitTypedText(const std::string& typed, bool silent);
    // Moves and resizes the widget to the rectangle scaled by the dialog's
    // units; an odd height grows by one, so text centres on whole pixels.
    void placeField(const Rect& rect, int scaleX, int scaleY);

private:
    int m_row = -1;
    int m_savedRow = -1;
    int m_savedColumn = -1;
    UI_Control* m_pParent;
    const char* m_name;
    ValState m_validationState = VAL_NONE;
    ControlState m_controlState = CONTROL_IDLE;
};
