/*
 * Builds log text: a printf-like formatter for UTF-16 format strings, and conversions from Latin-1
 * to UTF-16 and from UTF-16 to UTF-8. FormatWide splits a directive into flags, width, precision,
 * length and type. Numbers and pointers go to snprintf through a rebuilt narrow directive;
 * characters and strings are padded and cut here. Arguments are read by the types the format
 * names, so the two must match.
 */
#include "Projects/WkCommon/UtilProcs/LogFormat.h"

#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

void AppendNarrow(std::u16string& out, const char* text)
{
    // Where char is signed, the unsigned cast keeps a byte such as 0xE9 from widening to 0xFFE9.
    for (const char* p = text; *p; p++)
        out += static_cast<char16_t>(static_cast<unsigned char>(*p));
}

// Pads a text to the width (right-aligned unless leftAlign).
void AppendPadded(std::u16string& out, const std::u16string& text, int width, bool leftAlign)
{
    // The width counts UTF-16 units and cuts nothing: "ab" in width 5 gets three spaces, and in
    // width 1 none.
    int padding = width > static_cast<int>(text.size()) ? width - static_cast<int>(text.size()) : 0;
    if (!leftAlign)
        out.append(static_cast<size_t>(padding), u' ');
    out += text;
    if (leftAlign)
        out.append(static_cast<size_t>(padding), u' ');
}

// How the argument is to be read; None also stands for I32, whose argument is a plain int.
enum class Length { None, Char, Short, Long, LongLong, Size, LongDouble, Wide };

} // namespace

std::u16string Latin1ToUtf16(const char* text, size_t length)
{
    std::u16string out;
    out.reserve(length);
    for (size_t i = 0; i < length; i++)
        out += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    return out;
}

std::string Utf16ToUtf8(const char16_t* text, size_t length)
{
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; i++) {
        uint32_t c = text[i];
        // A pair is tested first, so that its second half is not taken for a raw byte below. D83D
        // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and the extra step skips the second half.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            // A byte of a name that is no UTF-8 (PathFromNative): shown as the byte it is.
            static const char digits[] = "0123456789ABCDEF";
            // 0xDCE9 is written as \xE9, from its low eight bits.
            out += "\\x";
            out += digits[(c >> 4) & 0xF];
            out += digits[c & 0xF];
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so the replacement
            // character is written.
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string FormatWide(const char16_t* format, va_list arguments)
{
    std::u16string out;
    if (format == nullptr)
        return out;
    va_list args;
    // Reading from a copy leaves the caller's list where it was.
    va_copy(args, arguments);
    for (const char16_t* p = format; *p; p++) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        // Remembered so that an unknown directive can be copied out from its percent sign.
        const char16_t* start = p++;
        if (*p == u'%') {
            out += u'%';
            continue;
        }
        // Flags, width and precision, collected as a narrow printf directive.
        std::string directive = "%";
        bool leftAlign = false;
        // strchr would find the terminating zero in its list, and a unit such as 0x012D would
        // shrink to '-'; the two tests before it rule out both.
        while (*p && *p < 128 && std::strchr("-+ #0'", static_cast<char>(*p))) {
            leftAlign |= *p == u'-';
            directive += static_cast<char>(*p++);
        }
        int width = 0;
        if (*p == u'*') {
            width = va_arg(args, int);
            // A negative width from an argument means left alignment: -8 becomes the flag '-' and
            // width 8.
            if (width < 0) {
                leftAlign = true;
                width = -width;
                directive += '-';
            }
            directive += std::to_string(width);
            p++;
        } else {
            while (*p >= u'0' && *p <= u'9') {
                width = width * 10 + (*p - u'0');
                directive += static_cast<char>(*p++);
            }
        }
        // -1 means no precision. A lone point means 0, and a negative value from an argument
        // counts as none.
        int precision = -1;
        if (*p == u'.') {
            p++;
            precision = 0;
            if (*p == u'*') {
                precision = va_arg(args, int);
                p++;
            } else {
                while (*p >= u'0' && *p <= u'9')
                    precision = precision * 10 + (*p++ - u'0');
            }
            if (precision >= 0)
                directive += "." + std::to_string(precision);
        }
        Length length = Length::None;
        // Longer prefixes are tested before their shorter beginnings: hh before h, ll before l,
        // I64 and I32 before I.
        if (p[0] == u'h' && p[1] == u'h') {
            length = Length::Char;
            p += 2;
        } else if (*p == u'h') {
            length = Length::Short;
            p++;
        } else if (p[0] == u'l' && p[1] == u'l') {
            length = Length::LongLong;
            p += 2;
        } else if (*p == u'l') {
            length = Length::Long;
            p++;
        } else if (*p == u'q' || *p == u'j') {
            length = Length::LongLong;
            p++;
        } else if (*p == u'z' || *p == u't') {
            length = Length::Size;
            p++;
        } else if (*p == u'L') {
            length = Length::LongDouble;
            p++;
        } else if (*p == u'w') {
            length = Length::Wide;
            p++;
        } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
            length = Length::LongLong;
            p += 3;
        } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
            p += 3;
        } else if (*p == u'I') {
            length = Length::Size;
            p++;
        }

        char16_t type = *p;
        char buffer[512];
        switch (type) {
        case u'd':
        case u'i':
        case u'u':
        case u'o':
        case u'x':
        case u'X': {
            bool isSigned = type == u'd' || type == u'i';
            char conversion = static_cast<char>(type);
            switch (length) {
            case Length::LongLong:
                directive += "ll";
                directive += conversion;
                if (isSigned)
                    snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, long long));
                else
                    snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, unsigned long long));
                break;
            // Size is read as long, which has the width of size_t on 64-bit Linux.
            case Length::Long:
            case Length::Size:
                directive += "l";
                directive += conversion;
                if (isSigned)
                    snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, long));
                else
                    snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, unsigned long));
                break;
            // A short or char arrives as an int; the h or hh in the directive makes snprintf
            // narrow it, so 65537 with %hd prints 1.
            case Length::Short:
                directive += "h";
                directive += conversion;
                snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, int));
                break;
            case Length::Char:
                directive += "hh";
                directive += conversion;
                snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, int));
                break;
            default:
                directive += conversion;
                if (isSigned)
                    snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, int));
                else
                    snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, unsigned int));
                break;
            }
            AppendNarrow(out, buffer);
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A':
            if (length == Length::LongDouble) {
                directive += 'L';
                directive += static_cast<char>(type);
                snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, long double));
            } else {
                directive += static_cast<char>(type);
                snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, double));
            }
            AppendNarrow(out, buffer);
            break;
        case u'p':
            directive += 'p';
            snprintf(buffer, sizeof buffer, directive.c_str(), va_arg(args, void*));
            AppendNarrow(out, buffer);
            break;
        case u'c':
        case u'C': {
            int value = va_arg(args, int);
            // Wide is the default for c and narrow for C; h makes either narrow, l or w makes C
            // wide.
            bool narrow = length == Length::Short || (type == u'C' && length != Length::Long && length != Length::Wide);
            char16_t unit
                = narrow ? static_cast<char16_t>(static_cast<unsigned char>(value)) : static_cast<char16_t>(value);
            AppendPadded(out, std::u16string(1, unit), width, leftAlign);
            break;
        }
        case u's':
        case u'S': {
            // Plain %s therefore takes a char16_t string, and %hs or %S a char string, whose bytes
            // are read as Latin-1.
            bool narrow = length == Length::Short || (type == u'S' && length != Length::Long && length != Length::Wide);
            std::u16string text;
            if (narrow) {
                const char* value = va_arg(args, const char*);
                text = value ? Latin1ToUtf16(value, std::strlen(value)) : u"(null)";
            } else {
                const char16_t* value = va_arg(args, const char16_t*);
                text = value ? std::u16string(value) : u"(null)";
            }
            // The cut comes before the padding: %5.3s of "abcdef" gives two spaces and "abc". The
            // whole string is read first, so it must be terminated even with a precision.
            if (precision >= 0 && text.size() > static_cast<size_t>(precision))
                text.resize(static_cast<size_t>(precision));
            AppendPadded(out, text, width, leftAlign);
            break;
        }
        // The pointer is still taken, so that later arguments stay in step with their directives.
        case u'n':
            (void)va_arg(args, void*); // never written
            break;
        default:
            // Not a conversion: kept as it stands.
            out.append(start, static_cast<size_t>(p - start) + (type ? 1 : 0));
            // The format ended inside the directive, as in "100%". Stepping back lets the loop's
            // own step land on the terminating zero; otherwise it would pass the end of the
            // format.
            if (!type)
                p--;
            break;
        }
    }
    va_end(args);
    return out;
}
