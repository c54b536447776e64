/*
 * Builds keyboard shortcut sets from action structures. The key-name table is filled once, from
 * the data model's KeyDefs node and from fixed names. Each item's key text is split at '+' and
 * summed into a Qt key code, and that code is inserted into a set under the item's id. Sets are
 * kept in a map by structure name as guarded pointers, so a set deleted with its owner reads as
 * null. Every set routes its activation to the owner's evToolCommand(int), and initialize must
 * have set an owner before any set can be made.
 */
#include "app/ApplicationControl/QTAcceleratorFactory.h"

#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionList.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"
#include "datamodel/values/DMException.h"

#include <QKeySequence>

#include <cctype>
#include <exception>
#include <sstream>

namespace {

const char* const kKeyDefsPath = "/.System.Program.Menu.MainMenu.KeyDefs";

// The keys the content names, in the order their names are entered.
const std::pair<const char*, int> kContentKeys[] = {
    {"CTRL", Qt::CTRL},          {"SHIFT", Qt::SHIFT},        {"ALT", Qt::ALT},
    {"ESC", Qt::Key_Escape},     {"DEL", Qt::Key_Delete},     {"INS", Qt::Key_Insert},
    {"LEFT", Qt::Key_Left},      {"RIGHT", Qt::Key_Right},    {"UP", Qt::Key_Up},
    {"DOWN", Qt::Key_Down},      {"PGUP", Qt::Key_PageUp},    {"PGDN", Qt::Key_PageDown},
};

std::string stripBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    // Only spaces are trimmed from both ends, not tabs: "  Strg+S " gives "Strg+S", and a text of
    // blanks alone gives an empty string.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

QTAcceleratorFactory* QTAcceleratorFactory::theInstance() {
    static QTAcceleratorFactory instance;
    return &instance;
}

QTAcceleratorFactory::QTAcceleratorFactory() { initVirtKeyMap(); }

QTAcceleratorFactory::~QTAcceleratorFactory() = default;

QTAcceleratorFactory* QTAcceleratorFactory::initialize(QWidget* owner) {
    if (!m_owner && owner) m_owner = owner;
    return this;
}

std::string QTAcceleratorFactory::getVirtKeyCaption(const std::string& internalName) const {
    cDataManagement& gateway = *cDataManagement::theInstance();
    std::string caption;
    try {
        Node* keyDefs = gateway.GetNode(NDX(kKeyDefsPath));
        // A missing KeyDefs node, a missing child or a data-model exception all give an empty
        // name, which leaves the key out of the table.
        if (!keyDefs || !gateway.Get(keyDefs, NDX(internalName), caption)) return std::string();
    } catch (const DMException&) {
        return std::string();
    }
    return caption;
}

void QTAcceleratorFactory::initVirtKeyMap() {
    m_keyNames.clear();
    for (const auto& key : kContentKeys) {
        const std::string name = getVirtKeyCaption(key.first);
        // emplace keeps an existing entry. When two keys share a content name, the earlier one in
        // kContentKeys wins, and a content name such as "A" takes precedence over the fixed letter
        // added below.
        if (!name.empty()) m_keyNames.emplace(name, key.second);
    }
    // Qt's F-key codes are consecutive, so f = 3 gives Qt::Key_F1 + 2, which is Qt::Key_F3.
    // Letters and digits map to their ASCII codes, which equal Qt::Key_A to Qt::Key_Z and
    // Qt::Key_0 to Qt::Key_9.
    for (int f = 1; f <= 12; ++f) m_keyNames.emplace("F" + std::to_string(f), Qt::Key_F1 + f - 1);
    for (char letter = 'A'; letter <= 'Z'; ++letter) m_keyNames.emplace(std::string(1, letter), letter);
    for (char digit = '0'; digit <= '9'; ++digit) m_keyNames.emplace(std::string(1, digit), digit);
}

bool QTAcceleratorFactory::evaluateKeyData(std::string token, int& code) const {
    if (token.empty()) return true;
    token = stripBlanks(token);
    // Only one-character names are upper-cased, so "s" finds "S" while "f1" does not find "F1".
    if (token.size() == 1) token[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    const auto found = m_keyNames.find(token);
    if (found == m_keyNames.end()) return false;
    code += found->second;
    return true;
}

int QTAcceleratorFactory::createAccelerator(std::string keyText) const {
    if (keyText.empty()) return 0;
    // Empty pieces between pluses add nothing. If the content names CTRL "Strg", then " Strg+s "
    // yields Qt::CTRL + Qt::Key_S, while "Strg+Q1" fails on "Q1" and gives 0.
    std::istringstream tokens(stripBlanks(keyText) + "+");
    int code = 0;
    for (std::string token; std::getline(tokens, token, '+');)
        if (!evaluateKeyData(token, code)) return 0;
    return code;
}

void QTAcceleratorFactory::addAcceleratorKey(Accel* accel, std::string keyText, int id) {
    if (!accel || id <= 0) return;
    const int code = createAccelerator(keyText);
    if (code == 0) return;
    const QKeySequence key(code);
    const int holder = accel->findKey(key);
    // A key already held by another entry of this set is taken from it first, so the last item
    // that defines a key keeps it.
    if (holder > 0) accel->removeItem(holder);
    accel->insertItem(key, id);
}

void QTAcceleratorFactory::addAcceleratorKey(Accel* accel, std::string keyText, std::string& commandName) {
    if (!accel || commandName.empty()) return;
    const int id = ActionStructureRegistry::theInstance()->getIDofCommand(commandName);
    if (id > 0) addAcceleratorKey(accel, keyText, id);
}

bool QTAcceleratorFactory::extractKeysFromActionObject(Accel* accel, ActionObject* object) {
    if (!object) return false;
    if (object->isList()) {
        auto* list = static_cast<ActionList*>(object);
        list->First();
        // The list's first child is its header item, and a list without one gives false. The
        // header itself is passed over by the Next below, so a submenu's own key text is never
        // read.
        if (!dynamic_cast<ActionItem*>(list->GetActionObject())) return false;
        for (list->Next(); ActionObject* entry = list->GetActionObject(); list->Next())
            extractKeysFromActionObject(accel, entry);
        return true;
    }
    auto* item = dynamic_cast<ActionItem*>(object);
    if (!item || item->isSeparator()) return true;
    if (!item->getAccelKey().empty()) addAcceleratorKey(accel, item->getAccelKey(), item->getId());
    return true;
}

bool QTAcceleratorFactory::addKeysFromActionStructure(Accel* accel, ActionStructure* structure) {
    if (!structure) return false;
    try {
        // Top-level items are read directly, and a top-level list is walked child by child. Its
        // first child is therefore read like any other here, unlike in
        // extractKeysFromActionObject.
        for (structure->First(); ActionObject* top = structure->GetActionObject(); structure->Next()) {
            if (!top->isList()) {
                extractKeysFromActionObject(accel, top);
                continue;
            }
            auto* list = static_cast<ActionList*>(top);
            for (list->First(); ActionObject* entry = list->GetActionObject(); list->Next())
                extractKeysFromActionObject(accel, entry);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    } catch (const DMException&) {
        return false;
    }
}

Accel* QTAcceleratorFactory::newAccelerators(const std::string& name) {
    if (name.empty() || !m_owner || getAccelerators(name)) return nullptr;
    auto* accel = new Accel(m_owner);
    accel->setObjectName(QString::fromStdString(name));
    // String-based connections fail at run time when the owner has no such slot; the set is stored
    // all the same.
    const bool connected = QObject::connect(accel, SIGNAL(activated(int)), m_owner, SLOT(evToolCommand(int))) &&
                           QObject::connect(accel, SIGNAL(activatedAmbiguously(int)), m_owner, SLOT(evToolCommand(int)));
    if (!connected) traceCommand("QTAcceleratorFactory: the owner takes no ids, the shortcuts of " + name + " run nothing");
    m_sets[name] = accel;
    return accel;
}

bool QTAcceleratorFactory::createAccelerators(const std::string& structureName) {
    ActionStructure* structure = ActionStructureRegistry::theInstance()->get(structureName.c_str());
    if (!structure) return false;
    try {
        // When a set of this name exists already, newAccelerators gives null and the walk adds
        // nothing, since addAcceleratorKey ignores a null set.
        addKeysFromActionStructure(newAccelerators(structureName), structure);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool QTAcceleratorFactory::deleteAccelerators(const std::string& name) {
    Accel* accel = getAccelerators(name);
    // The name is erased even when its set has already gone with the owner; in that case the
    // answer is false.
    m_sets.erase(name);
    if (!accel) return false;
    accel->clear();
    delete accel;
    return true;
}

void QTAcceleratorFactory::clear() {
    for (const auto& set : m_sets) {
        if (!set.second) continue;
        // Signals are cut before deletion, so nothing from the set reaches the owner while it is
        // torn down. Sets already destroyed with the owner read as null and are skipped.
        set.second->disconnect();
        set.second->clear();
        delete set.second.data();
    }
    m_sets.clear();
}

void QTAcceleratorFactory::setEnabled(bool enabled) {
    for (const auto& set : m_sets)
        if (set.second) set.second->setEnabled(enabled);
}

Accel* QTAcceleratorFactory::getAccelerators(const std::string& name) const {
    const auto found = m_sets.find(name);
    // A QPointer whose set was destroyed gives null, the same as an unknown name.
    return found == m_sets.end() ? nullptr : found->second.data();
}
