#pragma once
// The coloured title bar over the main window's frames and over tool
// windows without a system title: a caption, a row of small flat buttons
// wired to slots of the owner, a vertical gradient, and on request moving
// the window when the user drags the title. The owner chooses the height,
// which decides the caption's font size. Texts are Windows-1252. GUI
// thread only.

#include <QPalette>
#include <QPoint>
#include <QWidget>

#include <list>
#include <string>

class FrameTitleTab;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class TrimTextLabel;

class FrameTitle : public QWidget {
public:
    FrameTitle(QWidget* parent, int height, Qt::WindowFlags flags = {});
    ~FrameTitle() override;

    void setTitle(const std::string& text);
    std::string getCaption() const;
    TrimTextLabel* getTextLabel() const { return m_label; }

    // Palette, fixed heights and caption font for a new height.
    void setFrameHeight(int height);
    // The caption's point size for a bar of that height.
    static int titlePointSize(int height);

    // Appended after the caption, left to right; clicked() goes to the
    // receiver's slot (a SLOT() signature). Icon and picture buttons are 18
    // pixels wide, text buttons as wide as their text.
    QPushButton* addButton(const QIcon& icon, const QObject* receiver, const char* slot);
    QPushButton* addButton(const QPixmap& pixmap, const QObject* receiver, const char* slot);
    QPushButton* addButton(const std::string& text, const QObject* receiver, const char* slot);
    // A 5-pixel gap.
    void addSeparator();
    void addSpacer(QSpacerItem* item);

    // A drag on the title moves the target (null keeps the current one,
    // at first the parent).
    void setMouseMovable(bool movable, QWidget* target = nullptr);
    bool isMouseMovable() const { return m_movable; }

    bool hasTabs() const { return !m_tabs.empty(); }
    int tabCount() const { return static_cast<int>(m_tabs.size()); }

    // Keeps whatever size the bar has.
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void initLayout(int height);
    void initPalette(int height);
    void setTitleFont(int height);
    QPushButton* createButton(QWidget* parent);

private:
    QPushButton* appendButton(QPushButton* button, const QObject* receiver, const char* slot);

    QWidget* m_moveTarget;
    QString m_caption;
    QHBoxLayout* m_row = nullptr;
    TrimTextLabel* m_label = nullptr;
    QWidget* m_titleArea = nullptr;
    QColor m_baseColor;
    QSpacerItem* m_leadSpacer = nullptr;
    bool m_movable = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QPalette m_palette;
    std::list<FrameTitleTab*> m_tabs;
};
