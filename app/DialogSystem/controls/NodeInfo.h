#pragma once

// What the dialog spy of the developer tools shows about one control: a
// long text of all its settings, replaced as a whole each time the control
// describes itself again.

#include <cstddef>
#include <memory>
#include <string>

class NodeInfo {
public:
    // Keeps a copy of exactly the text and its terminating zero.
    void setDescription(const std::string& text) {
        m_size = text.size() + 1;
        m_description = std::make_unique<char[]>(m_size);
        text.copy(m_description.get(), text.size());
        m_description[text.size()] = '\0';
    }
    // The zero-terminated description; null before the first one.
    const char* getDescription() const { return m_description.get(); }
    // The bytes held, the terminating zero included.
    std::size_t getSize() const { return m_size; }

private:
    std::unique_ptr<char[]> m_description;
    std::size_t m_size = 0;
};
