/*
 * Builds the script list window in code: a wrapped label, a one-column headerless tree used as a
 * flat list, and an OK/cancel row. Each row stores its element number, counted from 1, under
 * Qt::UserRole, and accept copies it into m_chosenIndex. Geometry is read from the same settings
 * section it is written back to.
 */
#include "app/Main/ScriptDialogs/DMListWindowDlg.h"

#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "app/QtExtensions/WidgetPositioner.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char* const kPositionSection = "DMListWindowPos";

}  // namespace

DMListWindowDlg::DMListWindowDlg(const std::string& caption, const std::string& text, const DataType& items,
                                 long startChoice, QWidget* parent)
    : JVXDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint) {
    setWindowTitle(Encoding::toQString(caption));
    setWindowIcon(*PixmapManager::theInstance()->getPixmap("SuFiDlg"));
    setSizeGripEnabled(true);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setObjectName("mainLayout");
    auto* explanation = new QLabel(Encoding::toQString(text), this);
    explanation->setWordWrap(true);
    mainLayout->addWidget(explanation);

    m_pTwItems = new QTreeWidget(this);
    m_pTwItems->setObjectName("m_pTwItems");
    m_pTwItems->setColumnCount(1);
    m_pTwItems->setMinimumWidth(300);
    m_pTwItems->setRootIsDecorated(false);
    m_pTwItems->setHeaderHidden(true);
    m_pTwItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTwItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    mainLayout->addWidget(m_pTwItems);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName("m_hlButtonLayout");
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnOK = new QPushButton("OK", this);
    m_pBtnOK->setObjectName("m_pBtnOK");
    buttons->addWidget(m_pBtnOK);
    m_pBtnClose = new QPushButton("Abbrechen", this);
    m_pBtnClose->setObjectName("m_pBtnClose");
    buttons->addWidget(m_pBtnClose);
    mainLayout->addLayout(buttons);

    if (items.getType() == DataType::CONTAINER) {
        const DMContainerType list = items.getContainer();
        // Container elements are numbered from 1, so i runs from 1 to size inclusive; an empty
        // container gives no rows.
        for (unsigned i = 1; i <= list.size(); ++i) {
            auto* row = new QTreeWidgetItem(m_pTwItems);
            row->setText(0, Encoding::toQString(list.getConstRef(i).asString(false, 2)));
            row->setData(0, Qt::UserRole, static_cast<int>(i));
            if (static_cast<long>(i) == startChoice) row->setSelected(true);
        }
    }

    connect(m_pBtnOK, &QPushButton::clicked, this, &DMListWindowDlg::accept);
    connect(m_pBtnClose, &QPushButton::clicked, this, &DMListWindowDlg::reject);
    connect(m_pTwItems, &QTreeWidget::itemSelectionChanged, this, &DMListWindowDlg::updateOkButton);
    connect(m_pTwItems, &QTreeWidget::itemDoubleClicked, this, &DMListWindowDlg::accept);

    // The maximum is set before the saved geometry is read, so a restored size above 600 by 500 is
    // cut back to it.
    setMaximumSize(600, 500);
    // Only when no saved layout exists does the window take the default size and a place relative
    // to its parent; without a parent Qt places it.
    if (!WidgetLayoutSaver(this).readFromIni(kPositionSection, false, false)) {
        resize(300, 350);
        if (parent)
            WidgetPositioner(parent, this).moveSlave(WidgetPositioner::HCenter, 0, WidgetPositioner::Bottom, 10);
    }
    // The selection signal was connected after the rows were filled, so the preselection never
    // reached updateOkButton, and this call sets OK's first state. With three rows, startChoice 2
    // enables OK, while 0 or 5 leaves it disabled.
    updateOkButton();
}

DMListWindowDlg::~DMListWindowDlg() { WidgetLayoutSaver(this).writeToIni(kPositionSection, false); }

void DMListWindowDlg::accept() {
    const QList<QTreeWidgetItem*> selected = m_pTwItems->selectedItems();
    // Both OK and a double click land here. With nothing selected the dialog is rejected and
    // m_chosenIndex keeps -1.
    if (selected.isEmpty()) {
        reject();
        return;
    }
    m_chosenIndex = selected.first()->data(0, Qt::UserRole).toInt();
    JVXDialog::accept();
}

void DMListWindowDlg::updateOkButton() { m_pBtnOK->setEnabled(!m_pTwItems->selectedItems().isEmpty()); }
