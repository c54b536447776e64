/*
 * Saves and restores a window's place, size and state under five keys of one settings section,
 * through the configuration singleton. writeToIni takes its numbers from getSizeAndPos, so a
 * maximised window stores its restored geometry. readFromIni treats the "MinMax" key as the marker
 * of a saved layout and fits size and corner to the primary screen's available area. It then
 * resizes and moves the window, and only after that re-applies a minimised or maximised state.
 * getSize and getPos read the keys and need no widget.
 */
#include "app/QtExtensions/WidgetLayoutSaver.h"

#include "app/Core/Configuration.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const char* const c_X = "X";
const char* const c_Y = "Y";
const char* const c_Width = "W";
const char* const c_Height = "H";
const char* const c_MinMax = "MinMax";

// The marker default of the reads: a section without a saved layout.
constexpr int kNothingSaved = -2;
// Written when the state is not kept; on reading it falls through to a normal window, like
// kNormal.
constexpr int kWithoutState = -1;
constexpr int kNormal = 0;
constexpr int kMinimized = 1;
constexpr int kMaximized = 2;
// Never written by this code; on reading it recentres the window.
constexpr int kCentered = 3;

int readInt(const std::string& section, const char* key, int defaultValue) {
    return cConfiguration::theInstance()->GetInt(section.c_str(), key, defaultValue);
}

// Any stored value other than -2, including -1, counts as a saved layout.
bool hasSavedLayout(const std::string& section) { return readInt(section, c_MinMax, kNothingSaved) != kNothingSaved; }

QRect availableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What the window system adds around the client area. A window not shown
// yet has none that is known; Qt may then answer a negative one.
QSize decoration(const QWidget& widget) {
    const QSize added = widget.frameGeometry().size() - widget.geometry().size();
    return QSize(std::max(0, added.width()), std::max(0, added.height()));
}

}  // namespace

void WidgetLayoutSaver::writeToIni(const std::string& section, bool saveState) {
    if (!m_widget) return;
    QSize size;
    QPoint position;
    getSizeAndPos(size, position);
    cConfiguration& settings = *cConfiguration::theInstance();
    settings.Write(section.c_str(), c_X, position.x());
    settings.Write(section.c_str(), c_Y, position.y());
    settings.Write(section.c_str(), c_Width, size.width());
    settings.Write(section.c_str(), c_Height, size.height());
    int state = kWithoutState;
    if (saveState) state = m_widget->isMaximized() ? kMaximized : m_widget->isMinimized() ? kMinimized : kNormal;
    settings.Write(section.c_str(), c_MinMax, state);
}

bool WidgetLayoutSaver::readFromIni(const std::string& section, bool restoreMaximized, bool restoreMinimized) {
    if (!m_widget) return false;
    const int state = readInt(section, c_MinMax, kNothingSaved);
    if (state == kNothingSaved) return false;

    const QRect available = availableArea();
    const QSize frame = decoration(*m_widget);
    // The saved W and H are client sizes, so the frame is subtracted from the limit. Example: an
    // area of 1920 x 1040 and a frame of 16 x 39 give 1904 x 1001. A saved W of 2000 then becomes
    // 1904, with x set to 0.
    const int maxW = available.width() - frame.width();
    const int maxH = available.height() - frame.height();
    int y = readInt(section, c_Y, 0);
    int x = readInt(section, c_X, 0);
    int h = readInt(section, c_Height, maxH);
    // A missing size key defaults to the full limit.
    int w = readInt(section, c_Width, maxW);

    if (w > maxW) {
        w = maxW;
        x = 0;
    }
    if (h > maxH) {
        h = maxH;
        y = 0;
    }
    // Example: an area 1920 wide and w 800 give x = (1920 - 800) / 2 = 560.
    if (state == kCentered) {
        x = (available.width() - w) / 2;
        y = (available.height() - h) / 2;
    }
    // The corner stays out of the right and bottom fifth, where too little
    // of the window would be left to grab.
    const QRect allowed(QPoint(available.left(), available.top()),
                        QPoint(available.right() - available.width() / 5, available.bottom() - available.height() / 5));
    // Example: an area of (0, 0, 1920, 1040) allows corners up to 1919 - 384 = 1535 and 1039 - 208
    // = 831. A saved corner of (1800, 900) therefore becomes (1535, 831).
    if (!allowed.contains(x, y)) {
        // std::max keeps clamp's low <= high when the area is tiny or empty.
        x = std::clamp(x, allowed.left(), std::max(allowed.left(), allowed.right()));
        y = std::clamp(y, allowed.top(), std::max(allowed.top(), allowed.bottom()));
    }

    // Resize and move come before showMinimized or showMaximized, so the normal geometry kept for
    // later restoring is the saved one.
    m_widget->resize(w, h);
    m_widget->move(x, y);
    if (state == kMinimized && restoreMinimized) m_widget->showMinimized();
    if (state == kMaximized && restoreMaximized) m_widget->showMaximized();
    return true;
}

QSize WidgetLayoutSaver::getSize(const std::string& section) const {
    if (!hasSavedLayout(section)) return QSize(-1, -1);
    return QSize(readInt(section, c_Width, 0), readInt(section, c_Height, 0));
}

QPoint WidgetLayoutSaver::getPos(const std::string& section) const {
    if (!hasSavedLayout(section)) return QPoint(-1, -1);
    return QPoint(readInt(section, c_X, 0), readInt(section, c_Y, 0));
}

void WidgetLayoutSaver::getSizeAndPos(QSize& size, QPoint& position) const {
    if (!m_widget) return;
    const QRect normal = m_widget->normalGeometry();
    if (normal.right() >= normal.left() && normal.bottom() >= normal.top()) {
        // Taken only when the normal geometry has a positive width and height. pos() -
        // geometry().topLeft() is the frame's offset. Example: geometry at (108, 131), pos (100,
        // 100) and normal corner (208, 231) give (200, 200).
        size = normal.size();
        // The frame's corner, as pos() gives it for the current geometry.
        position = normal.topLeft() + (m_widget->pos() - m_widget->geometry().topLeft());
        return;
    }
    size = m_widget->geometry().size();
    position = m_widget->pos();
}

void WidgetLayoutSaver::centerToMax(const QSize& size, const QSize& margin) {
    if (!m_widget) return;
    const QRect available = availableArea();
    // w and h are frame sizes; the frame is subtracted only when resizing. Example: size 1000 x
    // 800, area 1920 x 1040 and margin 20 x 20 give 1000 x 800, so x = left + 460.
    const int w = std::max(30, std::min(size.width(), available.width() - 2 * margin.width()));
    const int h = std::max(30, std::min(size.height(), available.height() - 2 * margin.height()));
    const QSize frame = decoration(*m_widget);
    m_widget->resize(w - frame.width(), h - frame.height());
    m_widget->move(available.left() + (available.width() - w) / 2, available.top() + (available.height() - h) / 2);
}
