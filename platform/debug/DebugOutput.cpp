#include "platform/debug/DebugOutput.h"

#include <QByteArray>

#include <cstdarg>

// Debug messages are off by default: only info and above pass unless a logging rule says otherwise.
Q_LOGGING_CATEGORY(ventoraDebugOutput, "ventora.trace", QtInfoMsg)

bool debugOutputEnabled()
{
    return ventoraDebugOutput().isDebugEnabled();
}

void debugOutput(const char* format, ...)
{
    if (!format || !debugOutputEnabled())
        return;
    va_list args;
    va_start(args, format);
    QByteArray text = QString::vasprintf(format, args).toUtf8();
    va_end(args);
    while (!text.isEmpty() && (text.endsWith('\n') || text.endsWith('\r')))
        text.chop(1);
    qCDebug(ventoraDebugOutput, "%s", text.constData());
}
