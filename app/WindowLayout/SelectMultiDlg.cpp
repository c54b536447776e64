/*
 * Builds a dialog around a NavTree made for one group node, with three buttons below it, and
 * closes it as soon as a choice is acted on. A single click accepts only when the double-click
 * setting read at construction is 0. A double click opens the item first, and the new and insert
 * buttons run their action before accepting, so the caller gets accepted for every action and
 * rejected only for close. Window place and size are read back once all widgets exist, and written
 * again when the dialog is destroyed.
 */
#include "app/WindowLayout/SelectMultiDlg.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Navigation/NavMan.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "app/WindowLayout/NavTree.h"
#include "services/Encoding.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {

constexpr const char* kLayoutSection = "SelectMultiDlgPos";

// The labels hold non-ASCII letters, so they are read as UTF-8; the object name gives each button
// a fixed name in the widget tree.
QPushButton* button(QWidget* parent, const char* name, const char* utf8Text) {
    auto* made = new QPushButton(QString::fromUtf8(utf8Text), parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

}  // namespace

SelectMultiDlg::SelectMultiDlg(QWidget* parent, cNavMan* manager, cTDLNode* group)
    : JVXDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      m_manager(manager),
      m_navigateOnDoubleClick(cConfiguration::theInstance()->GetHInt("Navigation", "NavigateOnDblClk", 0)) {
    setObjectName(QStringLiteral("SelectMultiDlg"));
    setWindowTitle(QStringLiteral("Bitte w%1hlen Sie aus...").arg(QChar(0xE4)));
    setSizeGripEnabled(true);
    setWindowIcon(QIcon(*PixmapManager::theInstance()->getPixmap("ico_auswahl")));

    auto* layout = new QVBoxLayout(this);
    m_tree = new NavTree(this, manager->GetNavigation(), manager->getClipboardContainer(), group);
    m_tree->createItems();
    m_tree->setMinimumSize(280, 100);
    layout->addWidget(m_tree);

    auto* row = new QHBoxLayout;
    QPushButton* newButton = button(this, "buttonNew", "&Neu");
    QPushButton* insertButton = button(this, "buttonInsert", "&Einfügen");
    QPushButton* closeButton = button(this, "buttonClose", "&Schließen");
    // Return then triggers close, which rejects.
    closeButton->setDefault(true);
    row->addWidget(newButton);
    row->addWidget(insertButton);
    row->addWidget(closeButton);
    // The spacer after the buttons takes the spare width, so the buttons stay at the left.
    row->addItem(new QSpacerItem(40, 8, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    layout->addLayout(row);

    connect(newButton, &QPushButton::clicked, this, &SelectMultiDlg::onNew);
    connect(insertButton, &QPushButton::clicked, this, &SelectMultiDlg::onInsert);
    connect(closeButton, &QPushButton::clicked, this, &SelectMultiDlg::onClose);
    connect(m_tree, &QTreeWidget::itemClicked, this, &SelectMultiDlg::onClicked);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &SelectMultiDlg::onDoubleClicked);
    // Read after every widget is placed, so the stored size is applied to the finished layout.
    loadWindowLayout();
}

SelectMultiDlg::~SelectMultiDlg() { saveWindowLayout(); }

void SelectMultiDlg::loadWindowLayout() { WidgetLayoutSaver(this).readFromIni(kLayoutSection, false, false); }

void SelectMultiDlg::saveWindowLayout() { WidgetLayoutSaver(this).writeToIni(kLayoutSection, false); }

// With the setting at 0 a single click is the choice; with any other value clicks only move the
// tree and the dialog stays open.
void SelectMultiDlg::onClicked(QTreeWidgetItem* item, int) {
    // The tree has gone there already (its own click handling).
    if (item && m_navigateOnDoubleClick.Value() == 0) accept();
}

void SelectMultiDlg::onDoubleClicked(QTreeWidgetItem* item, int) {
    if (!item) return;
    // Opens the item before closing, whatever NavigateOnDblClk holds.
    m_tree->openDlg(item);
    accept();
}

void SelectMultiDlg::onNew() {
    // The dialog closes as accepted even when no command of that name is registered.
    if (Command* command = CommandRegistry::theInstance()->getCommand("NavNewMulti")) command->execute();
    accept();
}

void SelectMultiDlg::onInsert() {
    // The tree adds the new record itself; the dialog then closes as accepted.
    m_tree->newMultiChild();
    accept();
}

void SelectMultiDlg::onClose() { reject(); }
