#pragma once

#include <ios>
#include <locale>

// Gives a stream the C locale while a curve writes or reads its text form, so that numbers always
// carry a decimal point whatever locale the stream had; the stream gets its locale back at the end.
class ClassicLocaleScope {
public:
    explicit ClassicLocaleScope(std::basic_ios<char>& s)
        : stream(s)
        , previous(s.imbue(std::locale::classic()))
    {
    }
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;
    ~ClassicLocaleScope() { stream.imbue(previous); }

private:
    std::basic_ios<char>& stream;
    std::locale previous;
};
