#pragma once
// The main window as the usual parent of boxes and dialogs, for every app
// folder below the application: the application's access sets it, the
// shutdown clears it. Null while there is none. GUI thread only.

class QWidget;

namespace MainWidget {

QWidget* get();
void set(QWidget* widget);

}  // namespace MainWidget
