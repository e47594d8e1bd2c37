#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <exception>
#include <string>

// The exception of the permanent store: an error type, a parameter and a message.
class PSTException : public std::exception {
public:
    enum ErrorType {
        QueryError = 1,
        DatabaseOpenError = 2,
        FileError = 3,
        OutOfMemoryError = 4,
        DatabaseReadOnly = 5,
        LibraryInitError = 6,
        ConnectionError = 7,
        DatabaseInconsistence = 8
    };

    PSTException(int32_t type, const ZtString& message, int32_t parameter = 0);

    int32_t GetType() const { return m_type; }
    int32_t GetParameter() const { return m_parameter; }
    const ZtString& GetMessage() const { return m_message; }
    // "QueryError", "DatabaseOpenError", ...; empty for an unknown type.
    ZtString GetTypeName() const;

    // The message as UTF-8.
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    int32_t m_type;
    int32_t m_parameter;
    ZtString m_message;
    std::string m_utf8;
};
