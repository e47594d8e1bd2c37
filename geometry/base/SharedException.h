#pragma once

#include <exception>
#include <string>

// The one exception class of the drawing and file code. Its message ("Exception: " + text) is
// written to the standard error stream when the exception is made, so it is seen even when a
// handler later swallows it.
class SharedException : public std::exception {
public:
    SharedException(const std::string& text, int code);
    SharedException(const SharedException& other);
    SharedException& operator=(const SharedException& other) = default;
    ~SharedException() override;

    const char* what() const noexcept override;

    // The code passed to the most recently made exception, process-wide.
    static int lastCode();

private:
    std::string message;
};
