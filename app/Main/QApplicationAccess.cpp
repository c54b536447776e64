/*
 * Holds the process-wide application object and main widget in one function-local singleton.
 * createTheQApp must run before theQApp, which otherwise stops the program. The main window
 * registers itself through setMainWidget, so dialogs, the wait cursor and the status-bar clearing
 * can find it.
 */
#include "app/Main/QApplicationAccess.h"

#include "app/Core/MainWidget.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/MainWindowInterface.h"
#include "app/Main/ProgrammingError.h"
#include "base/ApplicationInfo.h"
#include "services/Encoding.h"

#include <QDir>
#include <QIcon>
#include <QStatusBar>
#include <QWidget>


QApplicationAccess* QApplicationAccess::theInstance() {
    static QApplicationAccess access;
    return &access;
}

QApplicationAccess::~QApplicationAccess() {
    if (m_application) m_application->deleteLater();
}

void QApplicationAccess::createTheQApp(int& argc, char** argv) {
    QApplicationAccess* access = theInstance();
    // A second call keeps the first application object and its arguments; only the plug-in path is
    // added again.
    if (!access->m_application) access->m_application = new JVX_Application(argc, argv);

    const QString plugins = QDir(Encoding::toQString(cApplicationInfo::theInstance().getAppDir())).filePath("plugins");
    // Only an existing folder is added, and addLibraryPath puts it ahead of the paths Qt already
    // has.
    if (QDir(plugins).exists()) QCoreApplication::addLibraryPath(QDir(plugins).absolutePath());
}

JVX_Application* QApplicationAccess::theQApp() {
    JVX_Application* application = theInstance()->m_application;
    if (!application)
        stopOnProgrammingError(__FILE__, __LINE__, "the application object exists (createTheQApp)");
    return application;
}

void QApplicationAccess::setMainWidget(QWidget* widget) {
    theInstance()->m_mainWidget = widget;
    MainWidget::set(widget);
    if (widget && widget->testAttribute(Qt::WA_SetWindowIcon)) QApplication::setWindowIcon(widget->windowIcon());
}

QWidget* QApplicationAccess::getMainWidget() { return theInstance()->m_mainWidget; }

void QApplicationAccess::beginWaitCursor(const QCursor& cursor) { QApplication::setOverrideCursor(cursor); }

void QApplicationAccess::endWaitCursor() { QApplication::restoreOverrideCursor(); }

void QApplicationAccess::setStatusBarText(const QString& text, int) {
    // The cast yields null for a main widget that is not the program's main window, and then the
    // call does nothing.
    auto* mainWindow = dynamic_cast<MainWindowInterface*>(getMainWidget());
    QStatusBar* statusBar = mainWindow ? mainWindow->getMainStatusBar() : nullptr;
    if (statusBar && text.isEmpty()) statusBar->clearMessage();
}
