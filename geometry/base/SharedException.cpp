/*
 * Builds the prefixed message, writes it to stderr at once and records the code in a process-wide
 * variable; copying an exception carries the message over but neither prints again nor touches
 * that code.
 */
#include "geometry/base/SharedException.h"

#include <cstdio>

namespace {
int lastExceptionCode = 0;
}

SharedException::SharedException(const std::string& text, int code)
    : message("Exception: " + text)
{
    std::fputs(message.c_str(), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
    lastExceptionCode = code;
}

SharedException::SharedException(const SharedException& other)
    : std::exception(other)
    , message(other.message)
{
}

SharedException::~SharedException() = default;

const char* SharedException::what() const noexcept
{
    return message.c_str();
}

int SharedException::lastCode()
{
    return lastExceptionCode;
}
