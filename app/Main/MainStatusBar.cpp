/*
 * Shows a ticker or a plain label and, in its place while busy, a bold busy text. It can also show
 * a result widget and a clickable password icon, each behind its own feature switch. As a
 * SystemEventObserver at priority 70 it switches to Busy with a wait cursor when a file starts
 * loading. It returns to Normal on success or failure and reports failures and load warnings in
 * message boxes. An event filter on the parent swallows status tips so they never replace these
 * widgets.
 */
#include "app/Main/MainStatusBar.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/MessageBox.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/SteuererstattungsWidget.h"
#include "app/Main/TaxDocument.h"
#include "app/Main/standins/NewsTicker.h"
#include "app/QtExtensions/ClickEmitter.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/dialogs/StartWindow.h"
#include "base/StringFunctions.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>

namespace {

// Observer priority handed to SystemEventObserver, which orders this bar among the other
// observers.
constexpr int kPriority = 70;

bool featureEnabled(const char* name) { return ApplicationFeatures::theInstance()->featureEnabled(name); }

// A command that is not registered makes the click do nothing.
void runIfRegistered(const char* name) {
    if (Command* command = CommandRegistry::theInstance()->getCommand(name)) command->execute();
}

QHBoxLayout* bareRow(QWidget* owner) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent), SystemEventObserver(kPriority) {
    setObjectName(QStringLiteral("MainStatusBar"));
    setWhatsThis(QStringLiteral("Statusleiste"));
    setAutoFillBackground(true);

    if (featureEnabled("NewsTickerEnabled"))
        m_ticker = new NewsTicker(this, "StatusbarNewstickerWidget");
    else
        m_ticker = new QLabel(this);
    // Ticker and busy widget both stretch with factor 1; setStatusBarMode shows only one of them
    // at a time.
    addPermanentWidget(m_ticker, 1);

    m_busyWidget = new QWidget(this);
    m_busyLabel = new QLabel(m_busyWidget);
    QFont bold = m_busyLabel->font();
    bold.setWeight(75);
    m_busyLabel->setFont(bold);
    bareRow(m_busyWidget)->addWidget(m_busyLabel);
    addPermanentWidget(m_busyWidget, 1);
    setStatusBarMode(Normal);

    // The result area is added even when the feature is off; it then stays empty with stretch 0.
    auto* resultArea = new QWidget(this);
    QHBoxLayout* resultRow = bareRow(resultArea);
    addPermanentWidget(resultArea, 0);
    if (featureEnabled("ErgebnisAnzeigeEnabled")) {
        m_result = new SteuererstattungsWidget(resultArea);
        resultRow->addWidget(m_result);
    }

    if (featureEnabled("PasswortschutzAnzeigeEnabled")) {
        m_passwordLabel = new QLabel(this);
        m_passwordLabel->setObjectName(QStringLiteral("pwd"));
        m_passwordLabel->setWhatsThis(QStringLiteral("PasswortAendern"));
        m_passwordLabel->setFixedWidth(20);
        m_passwordLabel->setAlignment(Qt::AlignCenter);
        addPermanentWidget(m_passwordLabel, 0);
        // The unlocked picture is shown until a file reports its password state.
        setPasswordActive(false);
        m_passwordClicks = std::make_unique<ClickEmitter>(m_passwordLabel, Qt::LeftButton);
        connect(m_passwordClicks.get(), &ClickEmitter::clicked, this, &MainStatusBar::onStatusbarPasswordClicked);
    }

    initPalette();
    // Filtering the parent's events stops status tips of menus and toolbars from taking over the
    // bar.
    if (parent) parent->installEventFilter(this);
    SystemEvents::theInstance()->registerObserver(this);
    // When the feature is off the bar stays hidden but still observes events and tracks the wait
    // cursor.
    if (!featureEnabled("StatuszeileEnabled")) hide();
}

// A wait cursor begun by this bar is ended here so it cannot outlive the window.
MainStatusBar::~MainStatusBar() {
    SystemEvents::theInstance()->unregisterObserver(this);
    if (m_waitCursorActive) QApplicationAccess::endWaitCursor();
}

void MainStatusBar::initPalette() {
    QPalette shades = QApplication::palette();
    shades.setBrush(QPalette::All, QPalette::Light, JVXColors::getAlphaMidLightColor());
    shades.setBrush(QPalette::All, QPalette::Dark, JVXColors::getAlphaMidColor());
    const QColor top = JVXColors::getColor(JVXColors::StatusbarTop, QColor(68, 122, 210));
    const QColor bottom = JVXColors::getColor(JVXColors::StatusbarBottom, QColor(50, 77, 127));
    // The gradient spans the height at the time of the call, going from top to bottom at the
    // middle and back to top.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(0.5, bottom);
    gradient.setColorAt(1, top);
    shades.setBrush(QPalette::All, QPalette::Window, QBrush(gradient));
    setPalette(shades);
}

// Repeated Busy calls begin the wait cursor only once, because m_waitCursorActive guards it.
void MainStatusBar::setStatusBarMode(Mode mode) {
    if (mode == Busy) {
        if (!m_waitCursorActive) {
            m_waitCursorActive = true;
            QApplicationAccess::beginWaitCursor(QCursor(Qt::WaitCursor));
        }
        m_ticker->hide();
        m_busyWidget->show();
        return;
    }
    m_busyWidget->hide();
    m_ticker->show();
    // Also a wait cursor another part pushed and left behind goes.
    QApplicationAccess::endWaitCursor();
    m_waitCursorActive = false;
}

void MainStatusBar::setPasswordActive(bool active) {
    if (!m_passwordLabel) return;
    const char* picture = active ? "status_pw_lock" : "status_pw_unlock";
    m_passwordLabel->setPixmap(*PixmapManager::theInstance()->getPixmap(picture));
    m_passwordLabel->setToolTip(active ? QStringLiteral("Passwortschutz aktiviert!")
                                       : QStringLiteral("Passwortschutz aktivieren..."));
}

void MainStatusBar::addSeparator() {
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    addPermanentWidget(line, 0);
}

// The text lands on the busy label, so it is visible only in Busy mode.
void MainStatusBar::message(const QString& text) { m_busyLabel->setText(text); }

void MainStatusBar::message(const QString&, int) {}

void MainStatusBar::onStatusbarPasswordClicked() { runIfRegistered("SetPassword"); }

void MainStatusBar::onStatusbarResultClicked() { runIfRegistered("ViewOnlineInfo"); }

// Returning true consumes every StatusTip event; all other events go to the base filter.
bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::StatusTip) return true;
    return QStatusBar::eventFilter(watched, event);
}

// A document with an empty file name is a new file and gets the "provided" text; tags in the text
// are replaced before display. The text is set before the switch to Busy.
void MainStatusBar::notifyBeginLoadFile(TaxDocument* document) {
    const char* text = document->getFileName().asString().empty()
                           ? "Neuer [[FileNames.FileName]] wird bereitgestellt ..."
                           : "[[FileNames.FileName]] wird geladen ...";
    message(Encoding::toQString(AppNameTagReplacer::theInstance()->processString(text)));
    setStatusBarMode(Busy);
}

void MainStatusBar::notifyNewFileSuccess(TaxDocument*) { setStatusBarMode(Normal); }

void MainStatusBar::notifyLoadFileSuccess(TaxDocument* document) {
    setStatusBarMode(Normal);
    const std::string warning = document->getErrorMsg();
    if (warning.empty()) return;
    // The start window is closed first so it cannot cover the warning box.
    StartWindow::destroyStartWindow();
    JVX_MessageBox::Ok(warning, QMessageBox::Information, nullptr);
}

// The format takes the file name through its single %s; a blank line and the document's error
// message follow.
void MainStatusBar::reportFailure(const char* format, TaxDocument* document) {
    setStatusBarMode(Normal);
    const std::string text = StringFunctions::formatString(format, document->getFileName().asString().c_str()) +
                             "\n\n" + document->getErrorMsg();
    JVX_MessageBox::Ok(text, QMessageBox::Warning, nullptr);
}

// Only a load failure closes the start window; a save failure leaves it as it is.
void MainStatusBar::notifyLoadFileFail(TaxDocument* document) {
    StartWindow::destroyStartWindow();
    reportFailure(w1252("Die Datei:\n%s\nkonnte nicht geöffnet werden.").c_str(), document);
}

void MainStatusBar::notifySaveFileFail(TaxDocument* document) {
    reportFailure(w1252("Die Datei:\n%s\nkonnte nicht gespeichert werden.").c_str(), document);
}
