#pragma once
// Until the layouts arrange the main window's frames, the frame "NavFrame"
// holds the navigator and stands at the left of the window's
// central widget, so the topic tree of the case can be seen and used.

class QMainWindow;
class cNavMan;

// Does nothing without a manager or without the frame.
void showNavigator(QMainWindow& window, cNavMan* manager);
