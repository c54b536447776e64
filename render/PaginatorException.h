#pragma once
// The exception of the page renderer, thrown by value and caught by
// reference like any std::exception.

#include <exception>
#include <string>

class PaginatorException : public std::exception {
public:
    explicit PaginatorException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};
