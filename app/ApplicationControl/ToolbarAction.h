#pragma once
// The button of a toolbar: a QAction that carries an action id and the
// base name of its icon set, and reports a trigger as callCommand(id). An
// action with id 0 reports nothing (a button that only opens a menu).
// ToolbarButton is the same for a stand-alone tool button. GUI thread only.

#include <QAction>
#include <QToolButton>

#include <string>

class ToolbarAction : public QAction {
    Q_OBJECT

public:
    ToolbarAction(QWidget* parent, int id, const std::string& iconSetName);

    int getId() const { return m_id; }
    // Pointing the action at another command (the navigation bar's next
    // button follows the first move it offers).
    void setId(int id) { m_id = id; }
    const std::string& getIconSetName() const { return m_iconSetName; }
    // Takes effect at the next updateIconSet.
    void setIconSetName(const std::string& name) { m_iconSetName = name; }
    // The icon of the set for the style bits (OptionsConst).
    void updateIconSet(int style);
    // Another icon set in the style; nothing when the set and style are
    // the ones shown (refreshes ask on every step).
    void showIconSet(const std::string& name, int style);
    // The tool tip from a Windows-1252 text; converted again only when the
    // text or the tool tip changed since.
    void setToolTipText(const std::string& text);

signals:
    void callCommand(int id);

public slots:
    void ButtonClicked();

private:
    int m_id;
    std::string m_iconSetName;
    std::string m_shownIconSet;
    int m_shownStyle = -1;
    std::string m_toolTipText;
    QString m_toolTip;
};

class ToolbarButton : public QToolButton {
    Q_OBJECT

public:
    ToolbarButton(QWidget* parent, int id, const std::string& iconSetName);

    int getId() const { return m_id; }
    const std::string& getIconSetName() const { return m_iconSetName; }
    void setIconSetName(const std::string& name) { m_iconSetName = name; }
    void updateIconSet(int style);

signals:
    void callCommand(int id);

public slots:
    void ButtonClicked();

private:
    int m_id;
    std::string m_iconSetName;
};
