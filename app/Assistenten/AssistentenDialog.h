#pragma once
// The base of every assistant window: no system title bar but a frame title
// of its own, by which the user drags the window; a content area, the
// check box "Diese Meldung künftig nicht mehr anzeigen." and a button area
// below. Each dialog has an id, unique for the run (the first is 1), under
// which the assistant manager keeps the modeless ones; every way of
// closing it (a button, Escape, the window's close, the manager) passes
// through done, which tells the manager once through assistentCloses.
//
// Place and size are kept under the position key the creator names: read
// before the window shows (without a saved one applyDefaultLayout places
// it), written when it hides, is accepted or rejected, and when it goes.

#include "app/QtExtensions/TitlelessDialog.h"

#include <string>

class AssistentViewer;
class CheckBox;
class FrameTitle;
class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

class AssistentenDialog : public TitlelessDialog {
    Q_OBJECT

public:
    AssistentenDialog(QWidget* parent, const std::string& positionKey, bool withSpacer,
                      Qt::WindowFlags flags = Qt::WindowFlags());
    ~AssistentenDialog() override;

    int getId() const { return m_id; }
    const std::string& getPositionKey() const { return m_positionKey; }

    void showCheckbox(bool show);
    bool isCheckboxOn() const;
    void setCheckbox(bool on);
    void setCheckboxText(const std::string& text);
    CheckBox* getCheckbox() const { return m_checkbox; }

    void setViewTitle(const std::string& title);
    void setCaption(const QString& caption);

    FrameTitle* getFrameTitle() const { return m_frameTitle; }
    QWidget* getButtonWidget() const { return m_buttonWidget; }
    QFrame* getViewerWidget() const { return m_contentWidget; }

    bool isMouseMovable() const;
    void setMouseMovable(bool movable, QWidget* window);

    // Restores place and size, else applyDefaultLayout.
    void loadWindowLayout();
    void saveWindowLayout();

    // The saved size, else the dialog's own.
    QSize sizeHint() const override;
    // On the default screen at ((right - left - 369) / 2, (bottom - top -
    // 549) / 2), at the minimum size hint.
    void applyDefaultLayout() override;

    // Buttons of derived assistants in the frame title; the base adds none.
    virtual bool setupFrameTitle(AssistentViewer* viewer);

signals:
    void assistentCloses(int dialogId);

public slots:
    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static int s_uniqueID;

    int m_id;
    std::string m_positionKey;
    QFrame* m_contentWidget = nullptr;
    QWidget* m_buttonWidget = nullptr;
    CheckBox* m_checkbox = nullptr;
    FrameTitle* m_frameTitle = nullptr;
    QFrame* m_mainFrame = nullptr;
    QFrame* m_lowerFrame = nullptr;
    QVBoxLayout* m_outerLayout = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_lowerLayout = nullptr;
    QSpacerItem* m_spacer = nullptr;
    bool m_checkboxWanted = true;
    // Set when done told the manager; a new showing clears it.
    bool m_closingTold = false;
};
