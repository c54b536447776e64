#pragma once
// The one place through which every part of the main program reaches the
// application object and the main window (the usual parent of dialogs),
// sets the wait cursor and clears the status text. GUI thread only.

#include <QString>

class JVX_Application;
class QCursor;
class QWidget;

class QApplicationAccess {
public:
    // Lives for the whole process; its end hands the application object to
    // deleteLater.
    static QApplicationAccess* theInstance();
    virtual ~QApplicationAccess();

    QApplicationAccess(const QApplicationAccess&) = delete;
    QApplicationAccess& operator=(const QApplicationAccess&) = delete;

    // Makes the application object from the command line unless it exists,
    // and adds the folder "plugins" of the application folder to Qt's
    // library paths when that folder exists (Qt's own paths stay, so the
    // system's plug-ins are still found).
    static void createTheQApp(int& argc, char** argv);
    // The application object. Asking before createTheQApp is a programming
    // error: the program stops.
    static JVX_Application* theQApp();

    // The main window sets itself, shutdown sets null. A widget with a
    // window icon of its own lends it to the application.
    static void setMainWidget(QWidget* widget);
    static QWidget* getMainWidget();

    static void beginWaitCursor(const QCursor& cursor);
    static void endWaitCursor();

    // An empty text clears the temporary message of the program's status
    // bar; the status bar shows no other text given this way. Without the
    // program's main window and status bar nothing happens.
    static void setStatusBarText(const QString& text, int timeoutMs);

private:
    QApplicationAccess() = default;

    JVX_Application* m_application = nullptr;
    QWidget* m_mainWidget = nullptr;
};
