#pragma once
// The base of the builders that turn an action structure into Qt menus or
// toolbars: the main window they build into, the id base of the structure,
// and the object and slot (a SLOT(...) signature) that receive the ids of
// picked entries.

class ActionStructure;
class QMainWindow;
class QObject;

class QTActionObjectFactoryUI {
public:
    QTActionObjectFactoryUI();
    virtual ~QTActionObjectFactoryUI();

    QTActionObjectFactoryUI(const QTActionObjectFactoryUI&) = delete;
    QTActionObjectFactoryUI& operator=(const QTActionObjectFactoryUI&) = delete;

    virtual bool createUI(QMainWindow* window, ActionStructure* structure, unsigned int idBase, bool flag) = 0;

    // A null receiver changes nothing.
    void setCommandSlot(QObject* receiver, const char* slot);

    QMainWindow* getMainWindow() const { return m_mainWindow; }
    unsigned int getIdBase() const { return m_idBase; }
    QObject* getCommandReceiver() const { return m_commandReceiver; }
    const char* getCommandSlot() const { return m_commandSlot; }

protected:
    QMainWindow* m_mainWindow = nullptr;
    unsigned int m_idBase = 0;
    QObject* m_commandReceiver = nullptr;
    const char* m_commandSlot = nullptr;
};
