#pragma once
// What the two prompts shown on leaving a dialog with open messages share:
// the title and icon, the grid with a tab that holds a checker of the
// prompt's own, the row of buttons, the sound that announces the prompt,
// and the place and size kept per prompt in the settings. The prompts are
// not reported to the event bus as modal dialogs: they show the dialog's
// own messages and block nothing but the dialog. GUI thread only.

#include "app/QtExtensions/JVXDialog.h"

#include <functional>
#include <string>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class ValidationPreview;

class LeavePrompt : public JVXDialog {
    Q_OBJECT

public:
    // Who plays the prompts' sounds: JVX_Sound, unless tests record them.
    using SoundPlayer = std::function<void(const std::string& name)>;
    // Installs a player and returns the previous one (empty: JVX_Sound).
    static SoundPlayer setSoundPlayer(SoundPlayer player);

    ~LeavePrompt() override;

    // Plays the sound once unless the settings switch sounds off
    // ("Sounds"/"KlaengeAbspielen", default on).
    virtual void playSound(const std::string& name);
    virtual ValidationPreview* getValidationPreview() const { return m_checker; }
    QSize sizeHint() const override;

public slots:
    void accept() override;
    // The short guide is not part of the program yet: the button is off.
    virtual void showHelp() {}

protected:
    LeavePrompt(QWidget* parent, const char* name, const char* defaultName, bool modal, Qt::WindowFlags flags,
                const char* positionKey);

    // The button row in grid row 3; the spacer before the buttons that
    // follow it.
    QHBoxLayout* addButtonRow();
    QPushButton* addButton(QHBoxLayout* row, const char* name, const char* text, const char* icon,
                           const char* toolTip);
    QPushButton* addHelpButton(QHBoxLayout* row);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void savePosition();

    QGridLayout* m_layout = nullptr;
    QTabWidget* m_tabs = nullptr;
    ValidationPreview* m_checker = nullptr;

private:
    const char* m_positionKey;
    bool m_shown = false;
};
