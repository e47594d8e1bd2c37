// printf-style formatting of ZtString. The literal text of a format is Latin-1, so the format is
// parsed here; each numeric directive is then formatted on its own in the C locale.

#include "ZtString/ZtString.h"

#include "ZtString/ZtStringImpl.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

namespace {

enum LengthModifier { None, Hh, H, L, Ll, BigL, J, Z, T };

bool IsFlag(char c)
{
    return c == ' ' || c == '#' || c == '\'' || c == '+' || c == '-' || c == '0';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int ReadNumber(const char*& p)
{
    int n = 0;
    while (IsDigit(*p)) {
        if (n < 100000000)
            n = n * 10 + (*p - '0');
        ++p;
    }
    return n;
}

LengthModifier ReadLength(const char*& p)
{
    switch (*p) {
    case 'h':
        ++p;
        if (*p == 'h') {
            ++p;
            return Hh;
        }
        return H;
    case 'l':
        ++p;
        if (*p == 'l') {
            ++p;
            return Ll;
        }
        return L;
    case 'L':
        ++p;
        return BigL;
    case 'j':
        ++p;
        return J;
    case 'z':
    case 'Z':
        ++p;
        return Z;
    case 't':
        ++p;
        return T;
    default:
        return None;
    }
}

long long SignedArgument(LengthModifier length, va_list& ap)
{
    switch (length) {
    case Hh:
        return static_cast<signed char>(va_arg(ap, int));
    case H:
        return static_cast<short>(va_arg(ap, int));
    case L:
        return va_arg(ap, long);
    case Ll:
    case BigL:
        return va_arg(ap, long long);
    case J:
        return va_arg(ap, intmax_t);
    case Z:
        return va_arg(ap, ssize_t);
    case T:
        return va_arg(ap, ptrdiff_t);
    default:
        return va_arg(ap, int);
    }
}

unsigned long long UnsignedArgument(LengthModifier length, va_list& ap)
{
    switch (length) {
    case Hh:
        return static_cast<unsigned char>(va_arg(ap, unsigned int));
    case H:
        return static_cast<unsigned short>(va_arg(ap, unsigned int));
    case L:
        return va_arg(ap, unsigned long);
    case Ll:
    case BigL:
        return va_arg(ap, unsigned long long);
    case J:
        return va_arg(ap, uintmax_t);
    case Z:
        return va_arg(ap, size_t);
    case T:
        return static_cast<unsigned long long>(va_arg(ap, ptrdiff_t));
    default:
        return va_arg(ap, unsigned int);
    }
}

void StoreCount(LengthModifier length, va_list& ap, int count)
{
    switch (length) {
    case Hh:
        *va_arg(ap, signed char*) = static_cast<signed char>(count);
        break;
    case H:
        *va_arg(ap, short*) = static_cast<short>(count);
        break;
    case L:
        *va_arg(ap, long*) = count;
        break;
    case Ll:
    case BigL:
        *va_arg(ap, long long*) = count;
        break;
    case J:
        *va_arg(ap, intmax_t*) = count;
        break;
    case Z:
        *va_arg(ap, ssize_t*) = count;
        break;
    case T:
        *va_arg(ap, ptrdiff_t*) = count;
        break;
    default:
        *va_arg(ap, int*) = count;
        break;
    }
}

// One directive rebuilt with its width and precision as numbers and the given length modifier.
struct Directive {
    char text[64];

    Directive(const char* flags, int width, int precision, const char* length, char conversion)
    {
        int n = std::snprintf(text, sizeof(text), "%%%s", flags);
        if (width > 0)
            n += std::snprintf(text + n, sizeof(text) - n, "%d", width);
        if (precision >= 0)
            n += std::snprintf(text + n, sizeof(text) - n, ".%d", precision);
        std::snprintf(text + n, sizeof(text) - n, "%s%c", length, conversion);
    }
};

QString Pad(const QString& text, int width, bool left)
{
    return left ? text.leftJustified(width, QLatin1Char(' ')) : text.rightJustified(width, QLatin1Char(' '));
}

QString Format(const char* format, va_list& ap)
{
    QString out;
    if (format == nullptr)
        return QString::fromLatin1("");
    out = QString::fromLatin1("");
    const char* p = format;
    while (*p != 0) {
        if (*p != '%') {
            out += QLatin1Char(*p);
            ++p;
            continue;
        }
        const char* start = p;
        ++p;
        if (*p == '%') {
            out += QLatin1Char('%');
            ++p;
            continue;
        }
        // Each flag once, so that the rebuilt directive stays short.
        char flags[8] = {};
        int flagCount = 0;
        while (IsFlag(*p)) {
            if (std::strchr(flags, *p) == nullptr)
                flags[flagCount++] = *p;
            ++p;
        }
        int width = 0;
        if (*p == '*') {
            ++p;
            width = va_arg(ap, int);
            if (width < 0) {
                if (std::strchr(flags, '-') == nullptr)
                    flags[flagCount++] = '-';
                width = width == INT32_MIN ? 0 : -width;
            }
        } else {
            width = ReadNumber(p);
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                precision = va_arg(ap, int);
                if (precision < 0)
                    precision = -1;
            } else {
                precision = ReadNumber(p);
            }
        }
        LengthModifier length = ReadLength(p);
        if (*p == 0) {
            // An unfinished directive stays as text.
            out += QLatin1String(start);
            break;
        }
        const char conversion = *p++;
        const bool left = std::strchr(flags, '-') != nullptr;
        switch (conversion) {
        case 'd':
        case 'i': {
            long long value = SignedArgument(length, ap);
            out += QString::asprintf(Directive(flags, width, precision, "ll", conversion).text, value);
            break;
        }
        case 'o':
        case 'u':
        case 'x':
        case 'X': {
            unsigned long long value = UnsignedArgument(length, ap);
            out += QString::asprintf(Directive(flags, width, precision, "ll", conversion).text, value);
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            double value = length == BigL ? static_cast<double>(va_arg(ap, long double)) : va_arg(ap, double);
            out += QString::asprintf(Directive(flags, width, precision, "", conversion).text, value);
            break;
        }
        case 'p': {
            void* value = va_arg(ap, void*);
            out += QString::asprintf(Directive(flags, width, -1, "", 'p').text, value);
            break;
        }
        case 'c': {
            QChar c = length == L ? QChar(static_cast<ushort>(va_arg(ap, int)))
                                  : QChar(QLatin1Char(static_cast<char>(va_arg(ap, int))));
            out += Pad(QString(c), width, left);
            break;
        }
        case 's': {
            QString text;
            if (length == L) {
                const char16_t* units = va_arg(ap, const char16_t*);
                if (units != nullptr) {
                    int n = 0;
                    while (units[n] != 0 && (precision < 0 || n < precision))
                        ++n;
                    text = QString(reinterpret_cast<const QChar*>(units), n);
                }
            } else {
                const char* utf8 = va_arg(ap, const char*);
                if (utf8 != nullptr) {
                    text = QString::fromUtf8(utf8);
                    if (precision >= 0)
                        text.truncate(precision);
                }
            }
            out += Pad(text, width, left);
            break;
        }
        case 'n':
            StoreCount(length, ap, out.size());
            break;
        default:
            // Not a conversion: the directive stays as text, its last character included.
            out += QString::fromLatin1(start, static_cast<int>(p - start));
            break;
        }
    }
    return out;
}

} // namespace

ZtString& ZtString::sprintf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsprintf(format, ap);
    va_end(ap);
    return *this;
}

ZtString& ZtString::vsprintf(const char* format, va_list arguments)
{
    va_list ap;
    va_copy(ap, arguments);
    Q(*this) = Format(format, ap);
    va_end(ap);
    return *this;
}
