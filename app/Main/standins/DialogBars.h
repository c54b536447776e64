#pragma once
// The bars above the input dialog: until the input dialog's own frame is
// built, the frame that shows the input dialogs carries the navigation bar
// and the dialog toolbar in one row at its top.

class QMainWindow;
class QWidget;

void placeDialogBars(QMainWindow* window, QWidget* dialogFrame);
