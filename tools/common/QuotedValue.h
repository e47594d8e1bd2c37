#pragma once

// How the tools (Boxwright, Tilepress and the compiler) repeat a value they refuse in a message: a
// few dozen characters say which value it is, where a value of megabytes would fill the console and
// the log with one line.

#include <cstddef>
#include <string>

#ifdef QT_CORE_LIB
#include <QString>
#endif

namespace tools {

// The most characters of a refused value a message repeats.
constexpr std::size_t kQuotedValueCharacters = 40;

// The UTF-8 value whole when it has at most kQuotedValueCharacters characters, else its first ones,
// cut between characters, then "..." and how many it has: "xxxxxxxx... (4194304 characters)".
inline std::string quotedValue(const std::string& value)
{
    std::size_t characters = 0;
    std::size_t cut = value.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80)
            continue; // a continuation byte of the character before
        if (characters == kQuotedValueCharacters)
            cut = i;
        ++characters;
    }
    if (characters <= kQuotedValueCharacters)
        return value;
    return value.substr(0, cut) + "... (" + std::to_string(characters) + " characters)";
}

#ifdef QT_CORE_LIB
// The same for the Qt tools' texts.
inline QString quotedValue(const QString& value)
{
    return QString::fromStdString(quotedValue(value.toStdString()));
}
#endif

} // namespace tools
