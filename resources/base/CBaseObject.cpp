/*
 * Holds one error text per object behind a read flag: setError formats the text and lowers the
 * flag, clearError raises the flag without touching the text.
 */
#include "resources/base/CBaseObject.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

void CBaseObject::clearError()
{
    errorRead = true;
}

void CBaseObject::setError(const char* format, ...)
{
    std::unique_lock<std::shared_mutex> guard(errorLock);
    if (!errorText)
        errorText.reset(new char[errorCapacity]);
    va_list args;
    va_start(args, format);
    std::vsnprintf(errorText.get(), errorCapacity, format ? format : "", args);
    va_end(args);
    errorRead = false;
}

const char* CBaseObject::getError()
{
    std::shared_lock<std::shared_mutex> guard(errorLock);
    // The exchange tests and marks in one step, so two simultaneous readers cannot both take one
    // error.
    if (errorRead.exchange(true) || !errorText)
        return "no error";
    return errorText.get();
}
