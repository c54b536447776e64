/*
 * Lets the user choose the program's mode at start from the ids listed in the ini file in the
 * application folder. The constructor reads the modes and builds a list above a picture, a
 * description and OK/Cancel. It adds one entry per mode, sizes the list to show them all, and then
 * selects the first row. The current row keeps m_mode and the description in step, and a double
 * click accepts. getOverrideMode shows the dialog only when there is a real choice and a way to
 * answer it.
 */
#include "app/dialogs/ModusAuswahlDlg.h"

#include "app/QtExtensions/PixmapManager.h"
#include "app/dialogs/ModalRunner.h"
#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "base/WzqWinIni.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// The index of an entry's mode in the dialog's list.
const int kModeIndexRole = Qt::UserRole + 1;

QIcon pictureIcon(const std::string& name) { return QIcon(*PixmapManager::theInstance()->getPixmap(name)); }

// Where nobody can choose, standard error says how to name a mode.
void reportNoChoice(const std::vector<ModusInfo>& modes) {
    QString names;
    for (const ModusInfo& mode : modes)
        names += (names.isEmpty() ? "" : ", ") + Encoding::toQString(mode.getId());
    const QByteArray line = QStringLiteral("Kein Programmmodus angegeben. Bitte starten Sie das Programm mit "
                                           "-m<Modus> oder mit einem Steuerfall (Modi: %1).\n")
                                .arg(names)
                                .toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

}  // namespace

ModusAuswahlDlg::ModusAuswahlDlg() : JVXDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QString::fromUtf8("Programmfunktion auswählen"));
    const QIcon icon = pictureIcon("menu_qmor");
    setWindowIcon(icon);
    // The same icon also becomes the application-wide window icon.
    QApplication::setWindowIcon(icon);
    readModes();
    buildWidgets();
    fillList();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ModusAuswahlDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ModusAuswahlDlg::reject);
    connect(m_list, &QListWidget::currentItemChanged, this, &ModusAuswahlDlg::onCurrentItemChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ModusAuswahlDlg::onDoubleClicked);
    // Selecting row 0 fires currentItemChanged, which fills m_mode and the description from the
    // first mode.
    m_list->setCurrentRow(0);
    // An empty list has no current row: the choice is still empty.
    if (!m_list->currentItem()) onCurrentItemChanged(nullptr, nullptr);
}

ModusAuswahlDlg::~ModusAuswahlDlg() = default;

void ModusAuswahlDlg::readModes() {
    cIniFile ini(cApplicationInfo::theInstance().getFilenameInAppDir(cszWzqWinIniName));
    const std::string valid = ini.GetString(cModes, cValidModes, "");
    // A missing or empty entry leaves the list of modes empty.
    if (valid.empty()) return;
    // Every field between commas is an id, blanks included.
    std::size_t start = 0;
    // The <= bound reads the field after a final comma: "a,,b" gives the ids "a", "" and "b", and
    // "a," gives "a" and "".
    while (start <= valid.size()) {
        const std::size_t comma = valid.find(',', start);
        const std::size_t end = comma == std::string::npos ? valid.size() : comma;
        m_modes.emplace_back(ini, valid.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void ModusAuswahlDlg::buildWidgets() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_list = new QListWidget(this);
    m_list->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_list->setWindowTitle(QStringLiteral("ZYV4GLEngineWindow17"));
    m_list->setToolTip(QString::fromUtf8("Bitte die gewünschte Programmfunktion auswählen"));
    layout->addWidget(m_list);

    auto* lower = new QVBoxLayout;
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    lower->setContentsMargins(margin, margin, margin, margin);
    auto* frame = new QFrame(this);
    auto* row = new QHBoxLayout(frame);
    m_icon = new QLabel(frame);
    m_icon->setFixedSize(32, 32);
    row->addWidget(m_icon);
    row->addSpacing(10);
    // Two newlines make a three-line text, and fixing the height to its size hint keeps the dialog
    // from resizing as descriptions change.
    m_description = new QLabel(QStringLiteral("\n\n"), frame);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setFixedHeight(m_description->sizeHint().height());
    m_description->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_description->setWordWrap(true);
    row->addWidget(m_description);
    lower->addWidget(frame);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    lower->addWidget(m_buttons);
    layout->addLayout(lower);
}

void ModusAuswahlDlg::fillList() {
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (std::size_t i = 0; i < m_modes.size(); ++i) {
        auto* item = new QListWidgetItem(pictureIcon(m_modes[i].getId() + "-small"),
                                         Encoding::toQString(m_modes[i].getName()), m_list);
        // The item stores its index into m_modes, which modeOf reads back and range-checks.
        item->setData(kModeIndexRole, static_cast<int>(i));
    }
    // Every entry visible: no scroll bar, the list as high as its rows.
    const int width = std::max(m_list->sizeHintForColumn(0), 120);
    int height = 0;
    for (int row = 0; row < m_list->count(); ++row) height += m_list->sizeHintForRow(row);
    height = std::max(height, 20);
    const QMargins margins = m_list->contentsMargins();
    m_list->setMinimumWidth(margins.left() + margins.right() + width + 2);
    m_list->setFixedHeight(margins.top() + margins.bottom() + height + 2);
}

const ModusInfo* ModusAuswahlDlg::modeOf(QListWidgetItem* item) const {
    if (!item) return nullptr;
    bool ok = false;
    const int index = item->data(kModeIndexRole).toInt(&ok);
    // An item without a valid stored index yields null rather than a mode.
    if (!ok || index < 0 || static_cast<std::size_t>(index) >= m_modes.size()) return nullptr;
    return &m_modes[static_cast<std::size_t>(index)];
}

void ModusAuswahlDlg::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem*) {
    if (const ModusInfo* mode = modeOf(current)) {
        m_mode = mode->getId();
        m_description->setText(Encoding::toQString(mode->getDescription()));
    } else {
        m_mode.clear();
        m_description->clear();
    }
    // The picture is looked up by mode id, so an empty choice asks the manager for the empty name.
    m_icon->setPixmap(*PixmapManager::theInstance()->getPixmap(m_mode));
}

void ModusAuswahlDlg::onDoubleClicked(QListWidgetItem* item) {
    const ModusInfo* mode = modeOf(item);
    if (!mode) return;
    m_mode = mode->getId();
    accept();
}

// The first listed mode, or empty when none were read.
std::string ModusAuswahlDlg::getDefaultMode() const { return m_modes.empty() ? std::string() : m_modes.front().getId(); }

// Appends the file and accepts at once, so a running exec returns Accepted with this mode.
void ModusAuswahlDlg::startMode(const QString& mode, const QString& file) {
    m_mode = Encoding::fromQString(mode);
    m_filesToOpen.append(file);
    accept();
}

std::string ModusAuswahlDlg::getOverrideMode(QStringList* filesToOpen) {
    ModusAuswahlDlg dialog;
    // The dialog is built even when it is not shown, because its constructor reads the modes.
    if (dialog.getAvailableModesCount() <= 1) return dialog.getDefaultMode();
    if (!ModalRun::isAvailable()) {
        reportNoChoice(dialog.m_modes);
        return std::string();
    }
    const int result = ModalRun::exec(dialog);
    // Files are handed on whether or not the dialog was accepted; a cancel returns an empty mode.
    if (filesToOpen) filesToOpen->append(dialog.getFilesToOpen());
    return result == QDialog::Accepted ? dialog.getMode() : std::string();
}
