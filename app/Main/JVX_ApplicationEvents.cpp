// How the application object adapts Qt's event handling: file-open requests
// of the desktop, what's-this help, the panel over the main window while a
// modal dialog is open, exceptions during event delivery, the translator.

#include "app/Main/JVX_Application.h"

#include "app/Core/MacSystemException.h"
#include "app/Core/SelectModeInterface.h"
#include "app/Main/JVXTranslator.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/standins/ContextHelpViewer.h"
#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "base/WzqException.h"
#include "base/WzqWinIni.h"
#include "app/options/OptionsConst.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QFileInfo>
#include <QFileOpenEvent>
#include <QHelpEvent>
#include <QTabBar>
#include <QWhatsThis>
#include <QWidget>

#include <exception>

namespace {

// An exception that escaped an event handler: noted, and the program goes
// on with the next event.
void reportDroppedException(const std::string& what) {
    const std::string line = "Ausnahme bei der Verarbeitung eines Ereignisses verworfen: " + what + "\n";
    CrossPlatformApi::outputDebugString(line.c_str());
}

}  // namespace

QMap<QString, QString> JVX_Application::getSuffixMap() const {
    const cApplicationInfo& info = cApplicationInfo::theInstance();
    cIniFile configuration(info.getFilenameInAppDir(cszWzqWinIniName));
    const QString modes = Encoding::toQString(configuration.GetString(cModes, cValidModes, ""));
    QMap<QString, QString> suffixes;
    for (const QString& mode : modes.split(QLatin1Char(','))) {
        cIniFile modeSettings(info.getFilenameInAppDir(Encoding::fromQString(mode) + ".ini"));
        const QString pattern = Encoding::toQString(
            modeSettings.GetString(OptionsConst::iniSecFileExtensions, OptionsConst::iniValOpen, ""));
        const int dot = pattern.lastIndexOf(QLatin1Char('.'));
        if (dot > 0) suffixes[pattern.mid(dot + 1).toLower()] = mode;
    }
    return suffixes;
}

bool JVX_Application::openFileFromDesktop(const QString& file) {
    const QMap<QString, QString> suffixes = getSuffixMap();
    const auto found = suffixes.constFind(QFileInfo(file).suffix().toLower());
    if (found == suffixes.constEnd()) return false;
    // A running mode chooser takes it; otherwise the start reads mode and
    // file from the arguments.
    if (!SelectModeInterface::startModeOnActiveInstance(found.value(), file))
        addCmdLineParams({QStringLiteral("-m") + found.value(), file});
    return true;
}

bool JVX_Application::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen && !openFileFromDesktop(static_cast<QFileOpenEvent*>(event)->file()))
        return false;
    return QApplication::event(event);
}

bool JVX_Application::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::MouseButtonRelease && QWhatsThis::inWhatsThisMode()) {
            // The click that chose the widget ends the mode; the widget does
            // not see its release.
            QWhatsThis::leaveWhatsThisMode();
            event->accept();
            return true;
        }
        if (event->type() == QEvent::WhatsThis) return showWhatsThis(static_cast<QHelpEvent*>(event));
        return QApplication::notify(receiver, event);
    } catch (const MacSystemException&) {
        // A program fault: the state is not to be trusted any more, so it
        // goes on to the crash report around the event loop.
        throw;
    } catch (const xWzqException& e) {
        reportDroppedException(e.what());
    } catch (const std::exception& e) {
        reportDroppedException(e.what());
    } catch (...) {
        reportDroppedException("unbekannte Ausnahme");
    }
    return true;
}

bool JVX_Application::showWhatsThis(QHelpEvent* event) {
    QWidget* widget = QApplication::widgetAt(event->globalPos());
    if (!widget) return true;
    const QPoint at = event->globalPos() + QPoint(2, 2);
    const auto show = [&](const QString& topic) {
        event->accept();
        JVXContextHelpViewer::theInstance()->showTopic(topic, at.x(), at.y(), 0);
        return true;
    };
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        const QPoint local = tabs->mapFromGlobal(event->globalPos());
        QString topic;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabRect(i).contains(local)) topic = tabs->tabWhatsThis(i);
        if (!topic.isEmpty()) return show(topic);
    }
    for (QWidget* candidate = widget; candidate; candidate = candidate->parentWidget())
        if (!candidate->whatsThis().isEmpty()) return show(candidate->whatsThis());
    return true;
}

void JVX_Application::notifyModalDialogShown(const void* dialog) {
    // Only the first of nested modal dialogs lays the panel.
    if (m_blockPanel && m_blockPanel->isVisible()) return;
    if (dialog == static_cast<const void*>(this)) return;
    m_blockingDialog = dialog;
    blockMainApp();
}

void JVX_Application::notifyModalDialogHidden(const void* dialog) {
    if (dialog != m_blockingDialog) return;
    unblockMainApp();
    m_blockingDialog = nullptr;
}

void JVX_Application::blockMainApp() {
    QWidget* mainWindow = QApplicationAccess::getMainWidget();
    if (!mainWindow) return;
    if (!m_blockPanel) {
        m_blockPanel = new QWidget(mainWindow);
        m_blockPanel->setObjectName(QStringLiteral("BlockPanel"));
        m_blockPanel->setFocusPolicy(Qt::NoFocus);
        QPalette shade = m_blockPanel->palette();
        shade.setBrush(QPalette::All, QPalette::Window, QColor(0, 0, 0, 130));
        m_blockPanel->setPalette(shade);
        m_blockPanel->setAutoFillBackground(true);
    }
    if (m_blockPanel->isVisible()) return;
    m_blockPanel->resize(mainWindow->size());
    m_blockPanel->move(0, 0);
    m_blockPanel->raise();
    m_blockPanel->show();
    sendPostedEvents(m_blockPanel, QEvent::Paint);
}

void JVX_Application::unblockMainApp() {
    if (m_blockPanel) m_blockPanel->hide();
}

bool JVX_Application::setTranslator(const std::string& fileName) {
    if (!m_translator->load(Encoding::toQString(fileName),
                            Encoding::toQString(cApplicationInfo::theInstance().getAppDir())))
        return false;
    installTranslator(m_translator.get());
    return true;
}
