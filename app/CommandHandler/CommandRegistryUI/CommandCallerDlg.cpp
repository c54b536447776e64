/*
 * A non-modal developer window that lists the registered commands in a sortable tree, filters them
 * by name, description or group, and shows the chosen command's base name, parameter description
 * and parameter values. It calls the command with optional parameter text. The name field and the
 * tree selection follow each other through the two changeCommand overloads, with m_selectingRow
 * stopping the echo between them. A direct call runs the command at once and then arms the command
 * queue, while Call & Close posts it through CommandCaller. The window geometry is restored when
 * the dialog is polished and written on every reject.
 */
#include "app/CommandHandler/CommandRegistryUI/CommandCallerDlg.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandCaller.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandRegistryUI/CommandListItem.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "app/dialogs/ModalRunner.h"
#include "base/StringFunctions.h"
#include "services/Encoding.h"

#include <QCheckBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

// The ini section shared by sizeHint, loadWindowLayout and saveWindowLayout, so the saved size and
// layout belong together.
const char* const CommandCallerDlg::kLayoutSection = "CommandCallerPos";

namespace {

// Delay in ms for arming the command queue after a direct call, so that commands the run posted
// get their turn.
constexpr int kQueueDelayMs = 10;

// Builds a widget from the forwarded constructor arguments, usually its parent, and gives it the
// object name.
template <class Widget, class... Args>
Widget* named(const char* objectName, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

template <class Layout>
Layout* tightLayout(QWidget* owner) {
    auto* layout = new Layout(owner);
    layout->setSpacing(2);
    layout->setContentsMargins(2, 2, 2, 2);
    return layout;
}

QIcon picture(const char* name) { return QIcon(*PixmapManager::theInstance()->getPixmap(name)); }

}  // namespace

CommandCallerDlg::CommandCallerDlg(QWidget* parent)
    : JVXDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // The dialog is deleted when it closes, so no pointer to it may be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setObjectName(QStringLiteral("CommandCallerDlg"));
    setWindowIcon(picture("cmd_execute"));
    setSizeGripEnabled(true);

    // Widgets come first because every later step uses them. The completer needs the name field,
    // and the sorting set up in setupTreeStyles precedes the first fill.
    buildWidgets();
    fillCompleter();
    languageChange();
    setupTreeStyles();
    fillCommandList();
    // The filter button starts unchecked, so this disables the filter field and check boxes until
    // the button is pressed.
    toggleFilterControls();
    // A first size only; a layout saved in kLayoutSection is applied later, at the Polish event.
    resize(QSize(684, 366).expandedTo(minimumSizeHint()));
    // Connected last, so text and selection changes made while building do not reach the handlers.
    connectWidgets();
}

void CommandCallerDlg::buildWidgets() {
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("m_dlgLayout"));
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);

    m_lvCommands = named<QTreeWidget>("m_lvCommands", this);
    // Columns as CommandListItem defines them; NameColumn is the one that is sorted and searched.
    m_lvCommands->setColumnCount(CommandListItem::ColumnCount);
    m_lblCommands = named<QLabel>("m_lblCommands", this);

    m_gbBasisCommandBox = named<QGroupBox>("m_gbBasisCommandBox", this);
    auto* baseLayout = tightLayout<QHBoxLayout>(m_gbBasisCommandBox);
    m_lblBaseName = named<QLabel>("m_lblBaseName", m_gbBasisCommandBox);
    m_lblBaseNameCaption = named<QLabel>("m_lblBaseNameCaption", m_gbBasisCommandBox);
    baseLayout->addWidget(m_lblBaseName);
    baseLayout->addWidget(m_lblBaseNameCaption);

    m_gbParameterBox = named<QGroupBox>("m_gbParameterBox", this);
    auto* parameterLayout = tightLayout<QVBoxLayout>(m_gbParameterBox);
    m_lblParamDisplay = named<QLabel>("m_lblParamDisplay", m_gbParameterBox);
    m_lblParamDisplay->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_lblParamDisplay->setLineWidth(1);
    m_lblParamDisplay->setMargin(0);
    m_lblParamDisplay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_lblParamDisplay->setIndent(5);
    m_lblValues = named<QLabel>("m_lblValues", m_gbParameterBox);
    m_edValueDisplay = named<QTextEdit>("m_edValueDisplay", m_gbParameterBox);
    m_edValueDisplay->setReadOnly(true);
    parameterLayout->addWidget(m_lblParamDisplay);
    parameterLayout->addWidget(m_lblValues);
    parameterLayout->addWidget(m_edValueDisplay);

    m_gbCallBox = named<QGroupBox>("m_gbCallBox", this);
    auto* callLayout = tightLayout<QGridLayout>(m_gbCallBox);
    m_lblParamValues = named<QLabel>("m_lblParamValues", m_gbCallBox);
    m_btnGetValues = named<QToolButton>("m_btnGetValues", m_gbCallBox);
    m_btnGetValues->setIcon(picture("reload-small"));
    m_edValues = named<QLineEdit>("m_edValues", m_gbCallBox);
    m_lblParamValues->setBuddy(m_edValues);
    callLayout->addWidget(m_lblParamValues, 0, 0);
    callLayout->addWidget(m_btnGetValues, 0, 1);
    callLayout->addWidget(m_edValues, 1, 0, 1, 2);

    m_gbFilterBox = named<QGroupBox>("m_gbFilterBox", this);
    m_gbFilterBox->setFixedHeight(84);
    auto* filterLayout = tightLayout<QGridLayout>(m_gbFilterBox);
    m_chkFilterName = named<QCheckBox>("m_chkFilterName", m_gbFilterBox);
    // Name and description are searched by default; the group name is searched only when its box
    // is checked.
    m_chkFilterName->setChecked(true);
    m_chkFilterDescription = named<QCheckBox>("m_chkFilterDescription", m_gbFilterBox);
    m_chkFilterDescription->setChecked(true);
    m_chkFilterPlugIn = named<QCheckBox>("m_chkFilterPlugIn", m_gbFilterBox);
    m_edFilter = named<QLineEdit>("m_edFilter", m_gbFilterBox);
    m_btnFilter = named<QToolButton>("m_btnFilter", m_gbFilterBox);
    m_btnFilter->setCheckable(true);
    const QPixmap& filterPicture = *PixmapManager::theInstance()->getPixmap("filter");
    m_btnFilter->setIcon(QIcon(filterPicture));
    // The icon keeps the picture's own size; a null picture leaves the default icon size.
    if (!filterPicture.isNull()) m_btnFilter->setIconSize(filterPicture.size());
    filterLayout->addWidget(m_chkFilterName, 0, 0);
    filterLayout->addWidget(m_chkFilterDescription, 0, 1);
    filterLayout->addWidget(m_chkFilterPlugIn, 0, 2);
    filterLayout->addWidget(m_edFilter, 1, 0, 1, 3);
    filterLayout->addWidget(m_btnFilter, 0, 3, 4, 1);

    m_edCommandName = named<QLineEdit>("m_edCommandName", this);
    m_edCommandName->setMinimumWidth(200);
    // The "&n" in the label text makes Alt+N move focus to the name field.
    m_lblCommands->setBuddy(m_edCommandName);
    m_btnCall = named<QPushButton>("m_btnCall", this);
    m_btnCallNClose = named<QPushButton>("m_btnCallNClose", this);
    m_btnShowList = named<QPushButton>("m_btnShowList", this);
    m_btnClose = named<QPushButton>("m_btnClose", this);

    layout->addWidget(m_lblCommands, 0, 0);
    // The tree fills rows 1 to 5 of the left three columns. The group boxes share columns 3 and 4
    // beside it, and row 6 holds the name field and the buttons.
    layout->addWidget(m_lvCommands, 1, 0, 5, 3);
    layout->addWidget(m_gbBasisCommandBox, 0, 3, 2, 2);
    layout->addWidget(m_gbParameterBox, 2, 3, 2, 2);
    layout->addWidget(m_gbCallBox, 4, 3, 1, 2);
    layout->addWidget(m_gbFilterBox, 5, 3, 1, 2);
    layout->addWidget(m_edCommandName, 6, 0);
    layout->addWidget(m_btnCall, 6, 1);
    layout->addWidget(m_btnCallNClose, 6, 2);
    layout->addWidget(m_btnShowList, 6, 3);
    // Expands to push the Close button to the right end of the bottom row.
    layout->addItem(new QSpacerItem(200, 21, QSizePolicy::Expanding, QSizePolicy::Minimum), 6, 4);
    layout->addWidget(m_btnClose, 6, 5);
}

void CommandCallerDlg::connectWidgets() {
    connect(m_btnClose, &QPushButton::clicked, this, &CommandCallerDlg::reject);
    connect(m_btnCall, &QPushButton::clicked, this, &CommandCallerDlg::call);
    connect(m_btnCallNClose, &QPushButton::clicked, this, &CommandCallerDlg::callAndClose);
    connect(m_btnShowList, &QPushButton::clicked, this, &CommandCallerDlg::showAllregisteredCommands);
    connect(m_btnGetValues, &QToolButton::clicked, this, &CommandCallerDlg::getValues);
    connect(m_lvCommands, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int column) { changeCommand(item, column); });
    // A selection change passes null, so changeCommand takes the row from the current selection,
    // which may be none.
    connect(m_lvCommands, &QTreeWidget::itemSelectionChanged, this, [this] { changeCommand(nullptr, 0); });
    // Each edit of the name field selects the first row whose name starts with the text.
    connect(m_edCommandName, &QLineEdit::textChanged, this, [this](const QString& text) { changeCommand(text); });
    // The filter button both switches the filter controls and refills the list, since isListed
    // reads the button's state.
    connect(m_btnFilter, &QToolButton::clicked, this, [this] {
        toggleFilterControls();
        fillCommandList();
    });
    // clicked fires only for user clicks, not for the setChecked calls made while building.
    for (QCheckBox* box : {m_chkFilterName, m_chkFilterDescription, m_chkFilterPlugIn})
        connect(box, &QCheckBox::clicked, this, &CommandCallerDlg::fillCommandList);
    // The list is rebuilt from the registry on every keystroke in the filter field.
    connect(m_edFilter, &QLineEdit::textChanged, this, &CommandCallerDlg::fillCommandList);
}

void CommandCallerDlg::languageChange() {
    setWindowTitle(tr("CommandCaller"));
    m_lblCommands->setText(QStringLiteral("Comma&nds"));
    m_gbBasisCommandBox->setTitle(tr("Basis-Command"));
    m_lblBaseName->setText(tr("Name:"));
    m_lblBaseNameCaption->clear();
    m_gbParameterBox->setTitle(tr("Parameter"));
    m_lblValues->setText(tr("Value(s)"));
    m_btnCall->setText(tr("C&all"));
    m_btnCallNClose->setText(tr("Ca&ll && Close"));
    m_btnShowList->setText(tr("Show all commands"));
    m_btnClose->setText(tr("&Close"));
    m_gbCallBox->setTitle(tr("Call"));
    m_lblParamValues->setText(tr("&Parametervalue(s)"));
    m_gbFilterBox->setTitle(tr("Filter"));
    m_btnGetValues->setText(QString());
    m_chkFilterName->setText(QStringLiteral("Name"));
    m_chkFilterDescription->setText(QStringLiteral("Function"));
    m_chkFilterPlugIn->setText(QStringLiteral("PlugIn"));
    m_lvCommands->setHeaderLabels({QString(), QString(), tr("Name"), tr("Function"), tr("PlugIn")});
}

void CommandCallerDlg::setupTreeStyles() {
    m_lvCommands->setRootIsDecorated(false);
    // Sorting by name is on; fillCommandList turns it off while filling and back on afterwards.
    m_lvCommands->setSortingEnabled(true);
    m_lvCommands->sortByColumn(CommandListItem::NameColumn, Qt::AscendingOrder);
    QPalette palette = m_lvCommands->palette();
    palette.setBrush(QPalette::Window, JVXColors::getDefaultBackgroundColor());
    m_lvCommands->setPalette(palette);
}

void CommandCallerDlg::fillCompleter() {
    QStringList names;
    // The completer offers only the names registered when the window opened. Commands added later
    // appear after a refill but are not completed.
    for (const std::string& name : CommandRegistry::theInstance()->getCommandList())
        names << Encoding::toQString(name);
    m_completer = new QCompleter(names, this);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_edCommandName->setCompleter(m_completer);
    // QOverload picks the QString form of the overloaded activated signal. Choosing a completion
    // selects its row, just as typing the name does.
    connect(m_completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            [this](const QString& text) { changeCommand(text); });
}

// Unfiltered when the button is off, the filter text is empty or no field is checked. Otherwise a
// command is listed when the text is found, ignoring case, in any checked field. Example: filter
// "save" with only Name checked lists "FileSave" but not "Open".
bool CommandCallerDlg::isListed(const Command& command) const {
    if (!m_btnFilter->isChecked()) return true;
    const std::string filter = Encoding::fromQString(m_edFilter->text());
    if (filter.empty()) return true;
    const bool byName = m_chkFilterName->isChecked();
    const bool byDescription = m_chkFilterDescription->isChecked();
    const bool byPlugIn = m_chkFilterPlugIn->isChecked();
    if (!byName && !byDescription && !byPlugIn) return true;
    return (byName && StringFunctions::containsNoCase(command.getName(), filter)) ||
           (byDescription && StringFunctions::containsNoCase(command.getDescription(), filter)) ||
           (byPlugIn && StringFunctions::containsNoCase(command.getPlugInName(), filter));
}

void CommandCallerDlg::fillCommandList() {
    m_lvCommands->clear();
    // Sorting each inserted row would make the fill quadratic; the rows
    // are sorted once at the end.
    m_lvCommands->setSortingEnabled(false);
    const CommandRegistry& registry = *CommandRegistry::theInstance();
    // Each row goes in after the previous one, so while sorting is off the rows keep the
    // registry's name order.
    QTreeWidgetItem* previous = nullptr;
    for (const std::string& name : registry.getCommandList()) {
        const Command* command = registry.getCommand(name);
        if (command && isListed(*command)) previous = new CommandListItem(m_lvCommands, previous, *command);
    }
    for (int column = CommandListItem::ColumnCount - 1; column >= 0; --column)
        m_lvCommands->resizeColumnToContents(column);
    m_lvCommands->setSortingEnabled(true);
    // Sorting is switched back on and applied once by name, so the view ends in the same order as
    // at construction.
    m_lvCommands->sortByColumn(CommandListItem::NameColumn, Qt::AscendingOrder);
}

void CommandCallerDlg::toggleFilterControls() {
    const bool filtering = m_btnFilter->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_edFilter, m_chkFilterName, m_chkFilterDescription,
                                                             m_chkFilterPlugIn})
        control->setEnabled(filtering);
}

void CommandCallerDlg::changeCommand(QTreeWidgetItem* item, int /*column*/) {
    if (!item) {
        // A row deselected (the name field emptied) stays current but is no
        // longer the command shown; taking it would put its name back.
        const QList<QTreeWidgetItem*> selected = m_lvCommands->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    // Only rows made by CommandListItem carry a command; items of any other type are ignored.
    if (!item || item->type() != CommandListItem::kType) return;
    const auto& row = static_cast<const CommandListItem&>(*item);
    // A command removed while the window was open shows nothing.
    const Command* command = row.command();
    if (!command) return;

    m_lblBaseNameCaption->setText(Encoding::toQString(command->getBaseCommandName()));
    m_lblParamDisplay->setText(Encoding::toQString(command->getParameters()));
    m_edValueDisplay->setPlainText(Encoding::toQString(command->getParameterValues()));
    // Parameter text typed for the previous command is dropped when the row changes.
    m_edValues->clear();
    const bool clonable = command->isClonable();
    // The values button is enabled only for a clonable command whose parameter values are not
    // NO_PARAM_VALUES; the parameter field is enabled for any clonable command.
    m_btnGetValues->setEnabled(clonable && command->getParameterValues() != Command::NO_PARAM_VALUES);
    m_edValues->setEnabled(clonable);
    // When the name field selected this row, writing the full name back would replace the text
    // being typed. Example: typing "Fi" selects "FileOpen"; without the flag, the field would jump
    // to "FileOpen" after the first two letters.
    if (!m_selectingRow) m_edCommandName->setText(Encoding::toQString(row.commandName()));
}

void CommandCallerDlg::changeCommand(const QString& text) {
    const QList<QTreeWidgetItem*> selected = m_lvCommands->selectedItems();
    if (!selected.isEmpty()) {
        QTreeWidgetItem* first = selected.first();
        // Clearing the name field deselects the row instead of searching; the null overload then
        // finds no selection and changes nothing shown.
        if (text.isEmpty()) {
            first->setSelected(false);
            return;
        }
        // The selected row already has exactly this name, so nothing changes. This stops the name
        // written by a row click from starting a new search.
        if (first->type() == CommandListItem::kType &&
            static_cast<CommandListItem*>(first)->commandName() == Encoding::fromQString(text))
            return;
    }
    // Sorting is applied first, so the first match found is the first by name. Matching ignores
    // case: "fi" with FileOpen and FileSave registered selects FileOpen.
    m_lvCommands->setSortingEnabled(true);
    m_lvCommands->sortByColumn(CommandListItem::NameColumn, Qt::AscendingOrder);
    const QList<QTreeWidgetItem*> found =
        m_lvCommands->findItems(text, Qt::MatchStartsWith, CommandListItem::NameColumn);
    // A text that matches no name leaves the previous selection as it is.
    if (found.isEmpty()) return;
    // The flag marks this selection as coming from the name field, for the changeCommand call
    // nested inside setCurrentItem.
    m_selectingRow = true;
    m_lvCommands->setCurrentItem(found.first());
    m_selectingRow = false;
}

void CommandCallerDlg::getValues() { m_edValues->setText(m_edValueDisplay->toPlainText()); }

std::string CommandCallerDlg::currentCommandName() const { return Encoding::fromQString(m_edCommandName->text()); }

// A clonable command with parameter text runs as a temporary clone, which is deleted on return.
// Otherwise the registered command runs and the text is ignored. Both run at once, not through the
// queue, and the command's own answer is not returned.
bool CommandCallerDlg::execute() {
    Command* command = CommandRegistry::theInstance()->getCommand(currentCommandName());
    if (!command) return false;
    if (command->isClonable() && !m_edValues->text().isEmpty()) {
        std::unique_ptr<Command> clone(
            CommandCaller::makeTemporaryClone(*command, Encoding::fromQString(m_edValues->text())));
        // No clone is made for these parameters, so nothing runs and the queue is not armed.
        if (!clone) return false;
        clone->execute();
    } else {
        command->execute();
    }
    // Arms the queue so that commands the run posted there get their turn.
    CommandHost::current().triggerCommandQueue(kQueueDelayMs);
    return true;
}

// With parameter text, the call goes through execute. Without it, the registered command runs
// directly and the queue is not armed. An unknown name does nothing.
void CommandCallerDlg::call() {
    if (!m_edValues->text().isEmpty()) {
        execute();
        return;
    }
    if (Command* command = CommandRegistry::theInstance()->getCommand(currentCommandName())) command->execute();
}

void CommandCallerDlg::callAndClose() {
    // Posted through CommandCaller instead of being run here, so the command runs from the queue
    // after the window has closed. Its result is ignored, so an unknown name is dropped silently.
    CommandCaller::theInstance()->call(m_edCommandName->text(), m_edValues->text());
    reject();
}

void CommandCallerDlg::showAllregisteredCommands() {
    const std::vector<std::string> names = CommandRegistry::theInstance()->getCommandList();
    QString list;
    // One name per CR LF line, in the registry's byte order.
    for (const std::string& name : names) list += Encoding::toQString(name) + QStringLiteral("\r\n");
    QMessageBox box(QMessageBox::Information, QStringLiteral("CommandCaller"),
                    tr("In den Details steht eine Liste mit %1 Commands.").arg(names.size()) + QStringLiteral("\r\n") +
                        tr("Bitte kopieren Sie die Liste in die Datei KnownCommands.txt des Entwicklungsordners."),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("CommandListBox"));
    box.setDetailedText(list);
    ModalRun::exec(box);
}

bool CommandCallerDlg::event(QEvent* event) {
    const bool handled = JVXDialog::event(event);
    // The base class handles the event first. The saved layout is then read at Polish, which
    // arrives before the first show.
    if (event->type() == QEvent::Polish) loadWindowLayout();
    return handled;
}

QSize CommandCallerDlg::sizeHint() const {
    const QSize saved = WidgetLayoutSaver().getSize(kLayoutSection);
    // A width of -1 means no size is saved, so the dialog's own hint applies.
    return saved.width() == -1 ? JVXDialog::sizeHint() : saved;
}

void CommandCallerDlg::reject() {
    // Saved before the base reject closes the window, on every path through reject: the Close
    // button, Call & Close and Escape.
    saveWindowLayout();
    JVXDialog::reject();
}

void CommandCallerDlg::loadWindowLayout() { WidgetLayoutSaver(this).readFromIni(kLayoutSection, false, false); }

void CommandCallerDlg::saveWindowLayout() { WidgetLayoutSaver(this).writeToIni(kLayoutSection, false); }
