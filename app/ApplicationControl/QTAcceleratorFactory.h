#pragma once
// Turns action structures into keyboard shortcuts of the main window. An
// item's "AccKey" text (say "Strg+S") is parsed through a table of key
// names into a Qt key code; the shortcuts of one structure form one set
// (Accel) registered under the structure's name, so a set can be deleted
// and made again when another menu is shown. A triggered shortcut reports
// its item's action id to the owner's slot evToolCommand(int), which runs
// the item's command.
//
// Key names: twelve come from the content, each the text of the child of
// "/.System.Program.Menu.MainMenu.KeyDefs" named after the key ("CTRL",
// "SHIFT", "ALT", "ESC", "DEL", "INS", "LEFT", "RIGHT", "UP", "DOWN",
// "PGUP", "PGDN"; a missing or empty text leaves the key unnamed, a text
// used twice keeps its first key); 48 are fixed: "F1" to "F12", "A" to "Z"
// and "0" to "9". The table is built when the factory is made, from the
// data loaded then. Names match exactly, except that a one-letter name may
// be written in lower case. A text the table cannot read gives its item no
// shortcut and is not reported. GUI thread only.

#include "app/ApplicationControl/Accel.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

class ActionObject;
class ActionStructure;

class QTAcceleratorFactory {
public:
    // The program's factory; made on first use, so after the data model
    // is loaded.
    static QTAcceleratorFactory* theInstance();

    // Builds the key-name table from the loaded data.
    QTAcceleratorFactory();
    // Forgets the sets; they belong to the owner widget.
    virtual ~QTAcceleratorFactory();

    QTAcceleratorFactory(const QTAcceleratorFactory&) = delete;
    QTAcceleratorFactory& operator=(const QTAcceleratorFactory&) = delete;

    // Sets the owner once: the first non-null widget given (again once the
    // owner is gone).
    QTAcceleratorFactory* initialize(QWidget* owner);
    QWidget* owner() const { return m_owner; }

    // Makes the set of the registered structure of that name; false when
    // there is none. A set of that name made before stays as it is (true).
    // A failure inside the structure ends the walk with the shortcuts made
    // so far.
    bool createAccelerators(const std::string& structureName);
    // Deletes the set with its shortcuts; false for an empty or unknown
    // name.
    bool deleteAccelerators(const std::string& name);
    // Deletes every set.
    void clear();
    void setEnabled(bool enabled);
    // The set of that name, or null.
    Accel* getAccelerators(const std::string& name) const;

    // A new, empty set on the owner whose ids go to the owner's
    // evToolCommand(int); null for an empty name, a name registered
    // already, or no owner.
    Accel* newAccelerators(const std::string& name);
    bool addKeysFromActionStructure(Accel* accel, ActionStructure* structure);
    bool extractKeysFromActionObject(Accel* accel, ActionObject* object);

    // The key code of the text (modifiers and one key added up); 0 when it
    // cannot be read.
    int createAccelerator(std::string keyText) const;
    // Adds the code of one name to `code`; an empty name adds nothing and
    // succeeds, an unknown one fails.
    bool evaluateKeyData(std::string token, int& code) const;
    // The content's name of a key, empty when it has none.
    std::string getVirtKeyCaption(const std::string& internalName) const;
    void initVirtKeyMap();

    // The shortcut of the command's id in the structures (nothing for a
    // name no structure binds), and the shortcut of an id: the key's last
    // definition in a set wins. Nothing without a set or for ids of 0 or
    // less.
    virtual void addAcceleratorKey(Accel* accel, std::string keyText, std::string& commandName);
    virtual void addAcceleratorKey(Accel* accel, std::string keyText, int id);

private:
    // The sets belong to the owner and go with it.
    QPointer<QWidget> m_owner;
    std::map<std::string, QPointer<Accel>> m_sets;
    std::map<std::string, int> m_keyNames;
};
