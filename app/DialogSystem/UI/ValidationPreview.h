#pragma once
// The checker: lists the messages of the open dialog's plausibility rules
// that currently hold (errors, warnings and hints) in the order of the
// dialog's controls, one line each with an expandable detail line of
// explanation and jump links. Warnings and hints can be marked read (kept
// in the dialog's data node, so the mark outlives the list); the controls a
// message points to are marked with the warning or error colour; the tab
// that holds the checker shows the worst kind as its icon.
//
// The help frame holds one checker for the whole run; each leave prompt
// has one of its own, rebuilt only when the prompt asks (forced).
// GUI thread only.

#include "app/DialogSystem/UI/UI_Control.h"

#include <QItemDelegate>
#include <QString>
#include <QTreeWidget>

#include <memory>
#include <string>

class ADL_Control;
class ADL_Validation;
class DialogSystem;
class JVXScrollBarStyle;
class QMenu;
class QTabWidget;
class ValidationListItem;

class ValidationPreview : public QTreeWidget {
    Q_OBJECT

public:
    // The parts of a detail line's link, between which the rule's name and
    // target number and the caption go.
    static const char* const kLinkOpening;
    static const char* const kLinkMiddle;
    static const char* const kLinkClosing;

    ValidationPreview(QWidget* parent, const char* name, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ValidationPreview() override;

    // Forgets the list and lists the rules of the dialog below the root
    // (null: no dialog).
    virtual void setControls(ADL_Control* root);
    ADL_Control* getControls() const { return m_root; }
    virtual void setTabWidget(QTabWidget* tabs) { m_tabWidget = tabs; }
    QTabWidget* getTabWidget() const { return m_tabWidget; }
    // Rebuilds the list; inside a leave prompt only a forced call does.
    // Expanded lines stay expanded by position.
    virtual void updateList(bool errorsOnly, bool forced);
    // Removes every line; with a root the no-message line remains.
    virtual void clearMessages();
    virtual void setColors(const QColor& background, const QColor& highlightedText, bool sameViewport);
    virtual int getErrorCount() const { return m_errors; }
    virtual int getWarningCount() const { return m_warnings; }
    virtual int getInformationCount() const { return m_informations; }
    virtual int getUnreadWarningOrHintCount() const { return m_unread; }
    virtual bool getHasUnreadValidations() const { return m_hasUnread; }
    // Tells a warnings prompt holding the checker that a read state changed.
    virtual void notifyOpenWarningsDialog();
    virtual void insertDetailItem(ADL_Control* control, ADL_Validation* validation, ValidationListItem* parent,
                                  bool kind, DialogSystem* engine, const QFont& font);
    // Jumps to the rule's first target.
    virtual void executeGotoOfValidation(ADL_Validation* validation);
    virtual void clearList() { clear(); }
    virtual void showValidations(ADL_Control* start, bool errorsOnly);
    virtual void setupStyles();

    // Makes the checker the current tab; a top-level line whose target
    // control exists is expanded and the current field redrawn.
    void raise(ValidationListItem* line);
    using QTreeWidget::raise;

    // The field control a rule's first target names in the open dialog:
    // one path without navigation steps, a field inside the visible tab
    // range, no table. Null otherwise.
    static UI_Control* getDestinationUIControl(ADL_Validation* validation, DialogSystem* engine);
    static void markDestinationControl(ADL_Validation* validation, DialogSystem* engine, UI_Control::ValState state);
    static void resetDestinationControl(ADL_Validation* validation, DialogSystem* engine);

    // The line a link text names ("HyperlinkID=<name>,<index>") and the
    // index, or null.
    ValidationListItem* lineOfLink(const QString& link, int* index) const;
    // The first message line that leads to the field; null when none does.
    ValidationListItem* topLevelLineLeadingTo(const UI_Control* destination) const;
    // What a link's tool tip says; empty for an unknown link.
    QString linkToolTip(const QString& link) const;
    // The name of the picture on the checker's tab.
    const char* getTabIconName() const { return m_tabIconName; }
    ValidationListItem* getContextLine() const { return m_contextLine; }
    bool isInPrompt() const;

public slots:
    void onItem(QTreeWidgetItem* item, int column);
    void onItemExpanded(QTreeWidgetItem* item);
    void onViewport();
    QMenu* slotShowContextMenu(const QPoint& position);
    void slotItemOpen();
    void slotItemClose();
    void slotItemMarkAsRead();
    void slotItemMarkAsUnRead();
    void slotItemMarkAllAsRead();
    void evaluateLink(const QString& link);
    void showToolTip(const QString& link);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ValidationListItem* addMessageLine(ADL_Control* control, ADL_Validation* validation, const QString& text,
                                       const char* icon, bool bold, const QFont& font);
    void setTabIcon(const char* name);
    void setReadState(ValidationListItem* line, bool read);
    void afterReadChange();
    QColor checkerBackground() const;

    int m_errors = 0;
    int m_warnings = 0;
    int m_informations = 0;
    int m_unread = 0;
    std::unique_ptr<JVXScrollBarStyle> m_scrollBarStyle;
    ADL_Control* m_root = nullptr;
    bool m_hasMessages = false;
    bool m_hasUnread = false;
    QTabWidget* m_tabWidget = nullptr;
    ValidationListItem* m_hovered = nullptr;
    QWidget* m_parent;
    std::string m_noMessageText;
    ValidationListItem* m_contextLine = nullptr;
    const char* m_tabIconName = "Val-None";
};

// Sizes the detail lines after their label and frames the line of the
// current field.
class ValidationPreviewItemDelegate : public QItemDelegate {
public:
    explicit ValidationPreviewItemDelegate(ValidationPreview* checker) : QItemDelegate(checker), m_checker(checker) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ValidationPreview* m_checker;
};
