#pragma once
// One picture per item state, shared by the items of one tree, with the
// room kept free to the right of the picture.

#include <QPixmap>

#include <vector>

class StatePixmaps {
public:
    StatePixmaps(int stateCount, int rightIndent);
    virtual ~StatePixmaps() = default;
    StatePixmaps(const StatePixmaps&) = default;
    StatePixmaps& operator=(const StatePixmaps&) = default;

    // False, and nothing stored, for a state outside the table. Otherwise
    // stores the picture, takes width and height from it, and answers
    // whether both are non-zero.
    bool addStatePixmap(int state, const QPixmap& pixmap);
    // The state must be inside the table (std::out_of_range otherwise).
    QPixmap& getStatePixmap(int state);

    // -1 until a picture is added, then those of the picture added last.
    int width() const { return m_width; }
    int height() const { return m_height; }
    int rightIndent() const { return m_rightIndent; }

private:
    std::vector<QPixmap> m_pixmaps;
    int m_width = -1;
    int m_height = -1;
    int m_rightIndent;
};
