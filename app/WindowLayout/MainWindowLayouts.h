#pragma once
// The five arrangements of the main window. Three show the working screen
// with the navigator right, left, or behind the sliding bar; the guide-only
// layout shows the search bar and the guide while a guide page replaces the
// working screen; the take-over layout shows the take-over tree beside the
// input dialog. The last two are temporary: a task switches to them for a
// while. Frames not registered in this run are left out.

#include "app/WindowLayout/LayoutStrategy.h"

class LayoutStrategyNavRight : public LayoutStrategy {
public:
    explicit LayoutStrategyNavRight(QWidget* host) : LayoutStrategy(host, false) {}

protected:
    void buildLayout(QWidget* container) override;
};

class LayoutStrategyNavLeft : public LayoutStrategy {
public:
    explicit LayoutStrategyNavLeft(QWidget* host) : LayoutStrategy(host, false) {}

protected:
    void buildLayout(QWidget* container) override;
};

// The main splitter shares its name, and so its sizes, with the left
// layout's; the sliding navigator brings the navigator frame in itself.
class LayoutStrategyNavFlip : public LayoutStrategy {
public:
    explicit LayoutStrategyNavFlip(QWidget* host) : LayoutStrategy(host, false) {}

protected:
    void buildLayout(QWidget* container) override;
};

// Needs the main window as the application's main widget.
class LayoutStrategyGuideOnly : public LayoutStrategy {
public:
    explicit LayoutStrategyGuideOnly(QWidget* host);

    QWidget* mainWindow() const { return m_mainWindow; }

protected:
    void buildLayout(QWidget* container) override;

private:
    QWidget* m_mainWindow;
};

// Needs the main window as the application's main widget.
class LayoutStrategyInteraktiveDatenuebernahme : public LayoutStrategy {
public:
    explicit LayoutStrategyInteraktiveDatenuebernahme(QWidget* host);

    QWidget* mainWindow() const { return m_mainWindow; }

protected:
    void buildLayout(QWidget* container) override;

private:
    QWidget* m_mainWindow;
};
