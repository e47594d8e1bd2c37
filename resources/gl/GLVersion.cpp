/*
 * Answers the OpenGL version as a number, parsed from the driver's text and kept in one atomic
 * shared by all threads.
 */
#include "resources/gl/GLVersion.h"

#include <GL/gl.h>

#include <atomic>
#include <charconv>
#include <string>

namespace {

// 0.0 means nothing cached yet, which is why a parse result of 0 must never be stored.
std::atomic<double> cachedVersion { 0.0 };

} // namespace

double parseGLVersion(const char* text)
{
    if (!text)
        return 0.0;
    std::string number;
    bool dotSeen = false;
    for (int i = 0; i < 200 && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !dotSeen) {
            // The second dot ends the run, so "4.6.0" collects "4.6".
            dotSeen = true;
            number += c;
        } else {
            break;
        }
    }
    double value = 0.0;
    // Unlike strtod, from_chars ignores the locale, so the dot is always the decimal sign; an
    // empty run gives an error and thus 0.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

double glVersion()
{
    const double cached = cachedVersion.load();
    if (cached > 0.0)
        return cached;
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!text)
        return 1.3;
    const double parsed = parseGLVersion(text);
    if (parsed == 0.0)
        return 1.3;
    cachedVersion.store(parsed);
    return parsed;
}
