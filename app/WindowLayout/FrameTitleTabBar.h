#pragma once
// The tab bar that a frame's title can carry. No frame shows tabs yet: the
// bar keeps the title it is given, so captions reach it already.

#include <string>

class FrameTitleTabBar {
public:
    void setTitle(const std::string& text) { m_title = text; }
    const std::string& getTitle() const { return m_title; }

private:
    std::string m_title;
};
