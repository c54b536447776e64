#pragma once
// The widget on which the dialog window places the widgets of the shown
// dialog. It is a widget control standing for the whole dialog, so drops
// of import data and the dialog's context menu (views of the current form,
// records, dialog data and help) work on the empty area of a dialog as on
// its fields. It has no dialog control of its own.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QWidget>

class QMenu;

class DialogClient : public QWidget, public UI_Control {
    Q_OBJECT
public:
    // Takes the context menu requests of itself and of the parent widget.
    DialogClient(QWidget* parent, const char* name, Qt::WindowFlags flags = Qt::WindowFlags());

    // --- UI_Interface / UI_Control: the client shows no value ------------
    void initGeometry(const Rect&, int, int) override {}
    bool initStyle(int, int) override { return true; }
    void notifyValueChanged() override {}
    void notifyVisibilityChanged() override {}
    // A control of the dialog changed its visibility: the engine arranges
    // the dialog anew (only while the client stands for a dialog control).
    void notifyVisibilityChanged(UI_Control* child) override;
    void notifyStructureChanged() override {}
    bool notifyCommitValue(bool) override { return true; }
    void notifyCaptionChanged() override {}
    bool canImport(ImportData* item) override;
    bool import(ImportData* item) override;

    // The context menu as it would be shown now, parented to the client's
    // parent widget (the caller owns it); null in read-only mode.
    QMenu* buildContextMenu();

public slots:
    // Runs the context menu modally at the mouse position.
    void showCustomContextMenu(const QPoint& position);
    void sl_viewAnlage();
    void sl_viewFormular();
    void sl_viewTaxform();
    void sl_editViewTips();
    void sl_showSearchDlg();
    void sl_helpUsingHints();
    void sl_viewHelpOnlineTax();
    void sl_editRecordNew();
    void sl_editRecordSel();
    void sl_toggleShowMessages();

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};
