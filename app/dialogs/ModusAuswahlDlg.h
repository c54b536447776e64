#pragma once
// The mode choice: when the program starts without a mode, it lists the
// modes of the installation ("ValidModes" of the installation's
// "JVXKonf.ini", in that order) and lets the user pick one. With at most
// one mode nothing is shown. While it is open it is the active mode
// chooser, so a file the desktop asks the program to open closes it with
// the file's mode, and the file is opened once the program runs.

#include "app/Core/ModusInfo.h"
#include "app/Core/SelectModeInterface.h"
#include "app/QtExtensions/JVXDialog.h"

#include <QStringList>

#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

class ModusAuswahlDlg : public JVXDialog, public SelectModeInterface {
    Q_OBJECT

public:
    ModusAuswahlDlg();
    ~ModusAuswahlDlg() override;

    // The chosen mode; empty when the user declined or there is no mode.
    // Files a desktop request named while the choice was open are added to
    // `filesToOpen` when given.
    static std::string getOverrideMode(QStringList* filesToOpen = nullptr);

    // The first mode of the installation; empty when there is none.
    std::string getDefaultMode() const;
    virtual std::string getMode() const { return m_mode; }
    int getAvailableModesCount() const { return static_cast<int>(m_modes.size()); }
    // The files handed over by startMode.
    const QStringList& getFilesToOpen() const { return m_filesToOpen; }

    void startMode(const QString& mode, const QString& file) override;

    QListWidget* modeList() const { return m_list; }
    QLabel* descriptionLabel() const { return m_description; }

protected slots:
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onDoubleClicked(QListWidgetItem* item);

private:
    void readModes();
    void buildWidgets();
    void fillList();
    const ModusInfo* modeOf(QListWidgetItem* item) const;

    std::vector<ModusInfo> m_modes;
    std::string m_mode;
    QStringList m_filesToOpen;
    QListWidget* m_list = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_description = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
