#pragma once
// The splash window shown while the program starts: the splash picture with
// the mode's overlay, and a bar that advances by each start-up module's
// effort as the module reports itself ready. There is at most one, reached
// through the static operations. Whatever happens it closes itself after
// its lifetime (15 seconds); a report after it is gone is ignored. Callers
// close it wherever a box must not hide behind it. GUI thread only.

#include <QFrame>

#include <map>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;

class StartWindow : public QFrame {
    Q_OBJECT

public:
    // Shows the splash with the mode overlay of that picture name, in place
    // of any splash made before.
    static void createStartWindow(const std::string& name);
    // Deletes the splash when there is one.
    static void destroyStartWindow();
    // A start-up module is ready; unknown names count nothing.
    static void notifyModuleReady(const std::string& module);

    static StartWindow* instance() { return m_pStartWindow; }
    static bool isShown() { return m_pStartWindow != nullptr; }
    // The name the splash was made with; empty without one.
    static std::string getPictureName();
    // The modules reported since the splash was made.
    static std::vector<std::string> getReportedSteps();

    // How long a splash lives; tests shorten it.
    static int setLifetimeMs(int milliseconds);

    void onModuleReady(const std::string& module);
    void addSteps(int steps);
    // Lays the named picture over the splash picture at its position from
    // the picture information file, else at the default.
    void showEinblenderGfx(const std::string& name, int defaultX, int defaultY);

    QProgressBar* progressBar() const { return m_progress; }
    // The overlay, or null when none is shown.
    QLabel* overlay() const { return m_overlay; }

private slots:
    void onTimeout();

private:
    explicit StartWindow(const std::string& name);
    ~StartWindow() override;

    static StartWindow* m_pStartWindow;

    std::string m_name;
    QLabel* m_picture = nullptr;
    QLabel* m_overlay = nullptr;
    QProgressBar* m_progress = nullptr;
    std::map<std::string, int> m_efforts;
    int m_totalEffort = 0;
    std::vector<std::string> m_reported;
    QTimer* m_timer = nullptr;
};
