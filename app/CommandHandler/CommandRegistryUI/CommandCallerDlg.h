#pragma once
// The developers' command caller: lists every registered command with its
// executability, clonability, description and group, filters the list,
// shows the selected command's base command, parameter signature and
// current values, and calls a command by name with or without a parameter
// list, at once ("C&all") or through the command queue ("Ca&ll && Close").
// Non-modal; deletes itself on closing; size and place are kept in the
// settings section "CommandCallerPos".

#include "app/QtExtensions/JVXDialog.h"

#include <string>

class Command;
class QCheckBox;
class QCompleter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class CommandCallerDlg : public JVXDialog {
    Q_OBJECT

public:
    explicit CommandCallerDlg(QWidget* parent);

    static const char* const kLayoutSection;

    QSize sizeHint() const override;

public slots:
    // Shows the row's command (null: the current row).
    virtual void changeCommand(QTreeWidgetItem* item = nullptr, int column = 0);
    // Makes the first row whose name starts with the text current.
    virtual void changeCommand(const QString& text);
    virtual void call();
    virtual void callAndClose();
    virtual void getValues();
    virtual void fillCommandList();
    virtual void toggleFilterControls();
    virtual void showAllregisteredCommands();
    void reject() override;

protected:
    bool event(QEvent* event) override;
    virtual void languageChange();

private:
    void buildWidgets();
    void connectWidgets();
    void loadWindowLayout();
    void saveWindowLayout();
    void setupTreeStyles();
    void fillCompleter();
    // Whether the command passes the filter as the controls set it.
    bool isListed(const Command& command) const;
    std::string currentCommandName() const;
    // Runs the named command at once, a clonable one with parameters as a
    // temporary clone; false when there is nothing to run.
    bool execute();

    QTreeWidget* m_lvCommands = nullptr;
    QLabel* m_lblCommands = nullptr;
    QGroupBox* m_gbBasisCommandBox = nullptr;
    QLabel* m_lblBaseName = nullptr;
    QLabel* m_lblBaseNameCaption = nullptr;
    QGroupBox* m_gbParameterBox = nullptr;
    QLabel* m_lblParamDisplay = nullptr;
    QLabel* m_lblValues = nullptr;
    QTextEdit* m_edValueDisplay = nullptr;
    QGroupBox* m_gbCallBox = nullptr;
    QLabel* m_lblParamValues = nullptr;
    QToolButton* m_btnGetValues = nullptr;
    QLineEdit* m_edValues = nullptr;
    QGroupBox* m_gbFilterBox = nullptr;
    QCheckBox* m_chkFilterName = nullptr;
    QCheckBox* m_chkFilterDescription = nullptr;
    QCheckBox* m_chkFilterPlugIn = nullptr;
    QLineEdit* m_edFilter = nullptr;
    QToolButton* m_btnFilter = nullptr;
    QLineEdit* m_edCommandName = nullptr;
    QPushButton* m_btnCall = nullptr;
    QPushButton* m_btnCallNClose = nullptr;
    QPushButton* m_btnShowList = nullptr;
    QPushButton* m_btnClose = nullptr;
    QCompleter* m_completer = nullptr;
    // Set while the window itself makes a row current, so the typed name
    // stays as typed.
    bool m_selectingRow = false;
};
