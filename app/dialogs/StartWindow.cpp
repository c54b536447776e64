/*
 * Runs the single splash window: the static operations create, replace, report to and delete the
 * one instance kept in m_pStartWindow. The constructor builds the picture, the optional mode
 * overlay and a progress bar whose range is the sum of the module efforts. It then centres the
 * window and starts a one-shot timer. Each reported module adds its effort to the bar. Either the
 * timer or destroyStartWindow ends the window, and both paths clear the static pointer so later
 * reports are dropped.
 */
#include "app/dialogs/StartWindow.h"

#include "app/Core/Configuration.h"
#include "app/QtExtensions/PixmapManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

StartWindow* StartWindow::m_pStartWindow = nullptr;

namespace {

// Read by each splash when it is constructed; setLifetimeMs changes it for splashes made
// afterwards.
int lifetimeMs = 15000;

// The title of the frame, which a task switcher may show.
const char* const cDefaultCaption = "Steuerprogramm";

}  // namespace

StartWindow::StartWindow(const std::string& name) : QFrame(nullptr), m_name(name) {
    setObjectName(QStringLiteral("JVX_Splash"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    PixmapManager& pictures = *PixmapManager::theInstance();
    setWindowIcon(QIcon(*pictures.getPixmap("menu_qmor")));
    setWindowTitle(QString::fromLatin1(cDefaultCaption));

    m_efforts = {{"mru_geladen", 100},  {"lexor_ready", 250},  {"ddf_geladen", 450},   {"app_initialized", 650},
                 {"main_menu", 100},    {"main_toolbar", 470}, {"mainwnd_ready", 50}, {"initial_doc", 300}};
    // The efforts sum to 2370, the bar's end; after mru_geladen and lexor_ready are reported the
    // bar stands at 350.
    for (const auto& entry : m_efforts) m_totalEffort += entry.second;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("SplashPix"));
    const QPixmap& splash = *pictures.getPixmap(pictures.resolvePixName("splash", "wzqwin"));
    m_picture->setPixmap(splash);
    layout->addWidget(m_picture);
    // The overlay is shown unless the setting is present with a value other than 1.
    if (cConfiguration::theInstance()->GetInt("START", "ZeigeModusEinblender", 1) == 1)
        showEinblenderGfx(name, 105, 386);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, m_totalEffort);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);

    // Centred on the primary screen's available area, its origin included,
    // so a panel at the top or left does not push the splash off centre.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // E.g. an available area at (0, 40) of 1920×1040 and a 600×400 splash put the window at
        // (660, 360).
        move(area.x() + (area.width() - splash.width()) / 2, area.y() + (area.height() - splash.height()) / 2);
    }

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &StartWindow::onTimeout);
    m_timer->start(lifetimeMs);
}

StartWindow::~StartWindow() {
    // Clears the static pointer only when it still names this window, so deleting an older splash
    // that is waiting for deleteLater does not drop the current one.
    if (m_pStartWindow == this) m_pStartWindow = nullptr;
}

void StartWindow::createStartWindow(const std::string& name) {
    destroyStartWindow();
    m_pStartWindow = new StartWindow(name);
    m_pStartWindow->show();
    // Delivers the pending paint events at once so the splash is drawn before start-up work keeps
    // the event loop busy.
    QCoreApplication::sendPostedEvents(m_pStartWindow, QEvent::Paint);
}

void StartWindow::destroyStartWindow() {
    // The pointer is cleared before the delete, so the destructor's check and any report made
    // during deletion see no splash.
    StartWindow* window = m_pStartWindow;
    m_pStartWindow = nullptr;
    delete window;
}

void StartWindow::notifyModuleReady(const std::string& module) {
    if (m_pStartWindow) m_pStartWindow->onModuleReady(module);
}

std::string StartWindow::getPictureName() { return m_pStartWindow ? m_pStartWindow->m_name : std::string(); }

std::vector<std::string> StartWindow::getReportedSteps() {
    return m_pStartWindow ? m_pStartWindow->m_reported : std::vector<std::string>();
}

int StartWindow::setLifetimeMs(int milliseconds) {
    const int previous = lifetimeMs;
    lifetimeMs = milliseconds;
    return previous;
}

void StartWindow::onModuleReady(const std::string& module) {
    m_reported.push_back(module);
    // A name not in the table counts nothing.
    addSteps(m_efforts[module]);
}

void StartWindow::addSteps(int steps) {
    // The bar refuses a value beyond its end, so a module reported twice
    // leaves it where it was.
    m_progress->setValue(m_progress->value() + steps);
    raise();
    repaint(rect());
}

void StartWindow::showEinblenderGfx(const std::string& name, int defaultX, int defaultY) {
    PixmapManager& pictures = *PixmapManager::theInstance();
    const QPixmap& picture = *pictures.getPixmap(pictures.resolvePixName(name, ""));
    // A name without a picture gives a null pixmap and leaves m_overlay null.
    if (picture.isNull()) return;
    // A child of the picture label, so the position is relative to the splash picture.
    m_overlay = new QLabel(m_picture);
    m_overlay->setPixmap(picture);
    m_overlay->move(pictures.getInfoInt(name, "x", defaultX), pictures.getInfoInt(name, "y", defaultY));
    m_overlay->adjustSize();
}

void StartWindow::onTimeout() {
    // The timer that calls here belongs to the window: the window goes once
    // the timer's signal has returned.
    if (m_pStartWindow == this) m_pStartWindow = nullptr;
    hide();
    deleteLater();
}
