#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

const size_t kLineBufferSize = 4096;
const size_t kMessageStart = 9;

uint32_t ChannelOf(uint32_t code)
{
    return code >> 28;
}

} // namespace

Logger::~Logger()
{
    if (m_logFile != nullptr)
        fclose(m_logFile);
}

void Logger::SetMasks(uint32_t consoleCode, uint32_t fileCode)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_consoleMasks[ChannelOf(consoleCode)] = consoleCode & 0x0FFFFFFF;
    m_fileMasks[ChannelOf(fileCode)] = fileCode & 0x0FFFFFFF;
}

uint32_t Logger::GetConsoleMask(uint32_t channel) const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_consoleMasks[channel & 15];
}

uint32_t Logger::GetFileMask(uint32_t channel) const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_fileMasks[channel & 15];
}

void Logger::Open(LogConsoleCallback* callback, const ZtString& logFileName)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_callback = callback;
    if (m_logFile != nullptr) {
        fclose(m_logFile);
        m_logFile = nullptr;
    }
    if (!logFileName.IsEmpty()) {
        // Never waited on: a FIFO in the file's place would block the open for ever.
        const int handle = OpenRegularFile(logFileName, O_WRONLY | O_CREAT | O_TRUNC);
        m_logFile = handle >= 0 ? fdopen(handle, "wb") : nullptr;
        if (m_logFile != nullptr) {
            fwrite("\xEF\xBB\xBF", 1, 3, m_logFile);
            fflush(m_logFile);
        } else {
            const int error = errno;
            if (handle >= 0)
                close(handle);
            const std::string native = NativePath(logFileName);
            // The logger cannot report through itself without a file: the console's error stream.
            fprintf(stderr, "The log file %s %s; no log file is written.\n", PathForMessage(logFileName).c_str(),
                platform::openFailureText(native, error).c_str());
        }
    }
    m_enabled = true;
    m_stopwatch.Start();
}

bool Logger::Wants(uint32_t code, bool& console, bool& file) const
{
    uint32_t channel = ChannelOf(code);
    console = (code & m_consoleMasks[channel]) != 0;
    file = (code & m_fileMasks[channel]) != 0 && m_logFile != nullptr;
    return m_enabled && (console || (code & m_fileMasks[channel]) != 0);
}

void Logger::WritePrefix(char16_t* line) const
{
    uint32_t elapsed = m_stopwatch.GetElapsed();
    char prefix[32];
    int length = snprintf(prefix, sizeof prefix, "%02d:%02d:%02d ", static_cast<int>(elapsed / 3600000),
        static_cast<int>((elapsed % 3600000) / 60000), static_cast<int>((elapsed % 60000) / 1000));
    for (int i = 0; i < length; i++)
        line[i] = static_cast<char16_t>(prefix[i]);
    line[length] = 0;
}

void Logger::Print(uint32_t code, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintV(code, format, arguments);
    va_end(arguments);
}

void Logger::PrintV(uint32_t code, const char* format, va_list arguments)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    bool console = false;
    bool file = false;
    if (!Wants(code, console, file))
        return;
    char message[kMaxMessageLength + 1];
    message[0] = 0;
    if (format != nullptr)
        vsnprintf(message, sizeof message, format, arguments);
    char16_t line[kLineBufferSize + 2];
    WritePrefix(line);
    size_t length = strlen(message);
    // The file takes the text as Latin-1, the console as the local 8-bit code page.
    for (size_t i = 0; i < length; i++)
        line[kMessageStart + i] = static_cast<char16_t>(static_cast<unsigned char>(message[i]));
    line[kMessageStart + length] = 0;
    size_t lineLength = std::char_traits<char16_t>::length(line);
    if (console) {
        std::string bytes;
        for (size_t i = 0; i < lineLength; i++)
            bytes += static_cast<char>(line[i]);
        ZtString local = ZtString::FromLocal8Bit(bytes.data(), static_cast<int32_t>(bytes.size()));
        Emit(local.ToUtf16(), static_cast<size_t>(local.GetLength()), true, false);
    }
    Emit(line, lineLength, false, file);
}

void Logger::PrintW(uint32_t code, const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintWV(code, format, arguments);
    va_end(arguments);
}

void Logger::PrintWV(uint32_t code, const char16_t* format, va_list arguments)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    bool console = false;
    bool file = false;
    if (!Wants(code, console, file))
        return;
    std::u16string message = FormatWide(format, arguments);
    if (message.size() > static_cast<size_t>(kMaxMessageLength)) {
        message.resize(kMaxMessageLength);
        if (message.back() >= 0xD800 && message.back() <= 0xDBFF)
            message.pop_back(); // no half of a surrogate pair
    }
    char16_t line[kLineBufferSize + 2];
    WritePrefix(line);
    std::memcpy(line + kMessageStart, message.data(), message.size() * sizeof(char16_t));
    line[kMessageStart + message.size()] = 0;
    Emit(line, std::char_traits<char16_t>::length(line), console, file);
}

void Logger::Emit(const char16_t* line, size_t length, bool console, bool file)
{
    if (console) {
        if (m_callback != nullptr) {
            m_callback->WriteLine(line);
        } else {
            std::string utf8 = Utf16ToUtf8(line, length);
            utf8 += '\n';
            fwrite(utf8.data(), 1, utf8.size(), stdout);
            fflush(stdout);
        }
    }
    if (file && m_logFile != nullptr) {
        // The file is a text file of CR LF lines.
        std::string utf8 = Utf16ToUtf8(line, length);
        std::string text;
        text.reserve(utf8.size() + 8);
        for (char c : utf8) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
        text += "\r\n";
        fwrite(text.data(), 1, text.size(), m_logFile);
        fflush(m_logFile);
    }
}

Logger* GetLogger()
{
    static Logger* logger = new Logger();
    return logger;
}

void LogIndentedLine(uint32_t code, char16_t fill, int32_t indent, int32_t width)
{
    std::u16string line(static_cast<size_t>(indent > 0 ? indent : 0), u' ');
    int32_t fillCount = width - indent - 1;
    if (fillCount > 0)
        line.append(static_cast<size_t>(fillCount), fill);
    GetLogger()->PrintW(code, u"%s", line.c_str());
}

void LogCenteredText(uint32_t code, const ZtString& text, char16_t fill, int32_t indent, int32_t width)
{
    std::u16string line(static_cast<size_t>(indent > 0 ? indent : 0), u' ');
    int32_t before = (width - indent - text.GetLength() - 1) / 2 - 1;
    if (before > 0)
        line.append(static_cast<size_t>(before), fill);
    line += u' ';
    line.append(text.ToUtf16(), static_cast<size_t>(text.GetLength()));
    line += u' ';
    int32_t target = width - 1;
    if (static_cast<int32_t>(line.size()) < target)
        line.append(static_cast<size_t>(target) - line.size(), fill);
    GetLogger()->PrintW(code, u"%s", line.c_str());
}
