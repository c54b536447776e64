// A bare main window, closed the normal way once the event loop runs, with
// the line the main program's auto-close writes.

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Leer"));
    window.statusBar()->showMessage(QStringLiteral("bereit"));
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        std::printf("Hauptfenster: %s\n", window.windowTitle().toUtf8().constData());
        std::fflush(stdout);
        window.close();
    });
    return application.exec();
}
