/*
 * Converts numbers independently of the program's locale: writing uses to_chars, which ignores
 * locales, and reading passes one shared C locale object to the strto functions.
 */
#include "geometry/containers/CNumberText.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <system_error>

namespace {

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

int formatCFixed(char* buffer, size_t size, double value, int decimals)
{
    if (!buffer || size == 0)
        return -1;
    // One byte is held back for the terminator, so 1.5 with 2 decimals needs a buffer of 5.
    const std::to_chars_result r = std::to_chars(buffer, buffer + size - 1, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return -1;
    *r.ptr = '\0';
    return static_cast<int>(r.ptr - buffer);
}

double strtodC(const char* text, char** stop)
{
    return strtod_l(text, stop, cLocale());
}

const char* scanCFloat(const char* text, float& value)
{
    if (!text)
        return nullptr;
    char* stop = nullptr;
    const float f = strtof_l(text, &stop, cLocale());
    // Nothing was converted; value keeps its old content.
    if (stop == text)
        return nullptr;
    value = f;
    return stop;
}
