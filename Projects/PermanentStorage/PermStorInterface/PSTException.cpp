/*
 * Keeps the message both as given and as UTF-8, and turns the type number into its name.
 */
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"

PSTException::PSTException(int32_t type, const ZtString& message, int32_t parameter)
    : m_type(type)
    , m_parameter(parameter)
    , m_message(message)
{
    // what() returns a pointer into this copy, which therefore lives as long as the exception.
    const ZtByteArray utf8 = message.ToUtf8();
    m_utf8.assign(utf8.GetConstData(), static_cast<size_t>(utf8.GetSize()));
}

ZtString PSTException::GetTypeName() const
{
    // The order must follow ErrorType, which starts at 1: type 7 reads entry 6, ConnectionError.
    static const char* const kNames[] = { "QueryError", "DatabaseOpenError", "FileError", "OutOfMemoryError",
        "DatabaseReadOnly", "LibraryInitError", "ConnectionError", "DatabaseInconsistence" };
    const uint16_t type = SecureCast<uint16_t>(m_type);
    if (type < 1 || type > 8)
        return ZtString("");
    return ZtString(kNames[type - 1]);
}
