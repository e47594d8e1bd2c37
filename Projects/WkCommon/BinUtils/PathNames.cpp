/*
 * Converts paths between the UTF-16 text of ZtString and the bytes of the system, and shapes them
 * for messages and for creating folders. All of it is text work that never asks the file system.
 * The central rule is the round trip: PathFromNative stores an undecodable byte as a lone unit
 * U+DC80 to U+DCFF, NativePath writes that byte back, and the message and Latin-1 helpers
 * recognise the same range. Both message forms shorten a long path through ShownUnits before they
 * escape anything.
 */
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include "Projects/WkCommon/BinUtils/Utf8Decoder.h"

bool IsPathSeparator(char16_t unit)
{
    return unit == u'\\' || unit == u'/';
}

bool IsAbsolutePath(const ZtString& path)
{
    int32_t length = path.GetLength();
    if (length >= 1 && IsPathSeparator(path.GetAt(0).Unicode()))
        return true;
    // "C:\a" passes, but "C:a" does not, as it depends on the current folder of the drive. The
    // first character is not checked to be a letter.
    return length >= 3 && path.GetAt(1).Unicode() == u':' && IsPathSeparator(path.GetAt(2).Unicode());
}

// Uses the shortest form for the value: U+20AC falls in the three-byte range and gives E2 82 AC.
// The value is not checked, so the caller must keep out surrogates and anything above U+10FFFF.
void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The length of the valid UTF-8 sequence at text[i] (its code point in c), 0 when there is none.
size_t Utf8SequenceAt(const std::string& text, size_t i, uint32_t& c)
{
    // A new decoder for each call, so a broken sequence leaves no state behind for the next
    // attempt.
    Utf8Decoder decoder;
    for (size_t k = i; k < text.size(); k++) {
        const Utf8Decoder::Result result = decoder.Feed(static_cast<uint8_t>(text[k]));
        if (result == Utf8Decoder::Invalid)
            return 0;
        if (result == Utf8Decoder::Decoded) {
            c = decoder.CodePoint();
            return static_cast<size_t>(decoder.SequenceLength());
        }
    }
    // The text ended in the middle of a sequence, which counts as invalid.
    return 0;
}

} // namespace

std::string NativePath(const ZtString& path)
{
    const char16_t* units = path.ToUtf16();
    const int32_t length = path.GetLength();
    std::string native;
    native.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; i++) {
        uint32_t c = units[i];
        // Pairs must be tested before kept bytes, because the low half of a pair can lie in the
        // same range. D83D DC80 is U+1F480: 0x10000 + (0x3D << 10) + 0x80. Tested the other way
        // round, its second half would be written as the byte 80.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            i++;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            // Written raw, past AppendUtf8: U+DCE9 becomes the single byte E9.
            native += static_cast<char>(c - 0xDC00);
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Any other lone surrogate has no valid UTF-8 form, so the replacement character
            // stands in for it.
            c = 0xFFFD;
        } else if (c == u'\\') {
            c = u'/';
        }
        AppendUtf8(native, c);
    }
    return native;
}

ZtString PathFromNative(const std::string& bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        uint32_t c = 0;
        const size_t length = Utf8SequenceAt(bytes, i, c);
        if (length == 0) {
            // Only this one byte is kept and decoding starts afresh at the next, so valid text
            // after a bad byte survives. ASCII bytes are valid alone, so the result lies in U+DC80
            // to U+DCFF; E9 becomes U+DCE9.
            units += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i]));
            i++;
            continue;
        }
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
        i += length;
    }
    return ZtString::FromUtf16(units.data(), static_cast<int32_t>(units.size()));
}

namespace {

// A path longer than this is shown by its start and its end: a message holds 4086 characters, and
// one path of nearly as many would push the message's reason past its end.
const int32_t kPathNamesLongestShown = 1000;
// Two parts and the dots make at most 963 units, so a shortened path stays below the limit that
// triggers the cut.
const int32_t kPathNamesPartShown = 480;

// The path's units as a message shows them: the whole path, or its start, "..." and its end (never
// half of a surrogate pair).
std::u16string ShownUnits(const ZtString& path)
{
    const char16_t* units = path.ToUtf16();
    const int32_t length = path.GetLength();
    if (length <= kPathNamesLongestShown)
        return std::u16string(units, static_cast<size_t>(length));
    int32_t head = kPathNamesPartShown;
    // If the cut falls inside a pair, the start gives up the high half and shows 479 units. The
    // index is in range because the path has more than 1000 units here.
    if (units[head] >= 0xDC00 && units[head] <= 0xDFFF && units[head - 1] >= 0xD800 && units[head - 1] <= 0xDBFF)
        head--;
    int32_t tail = length - kPathNamesPartShown;
    // Likewise the end skips an orphaned low half. For 1200 units the tail starts at 720, or at
    // 721 if that splits a pair.
    if (units[tail] >= 0xDC00 && units[tail] <= 0xDFFF && units[tail - 1] >= 0xD800 && units[tail - 1] <= 0xDBFF)
        tail++;
    return std::u16string(units, static_cast<size_t>(head)) + u"..."
        + std::u16string(units + tail, static_cast<size_t>(length - tail));
}

} // namespace

std::string PathForMessage(const ZtString& path)
{
    static const char digits[] = "0123456789ABCDEF";
    const std::u16string units = ShownUnits(path);
    std::string text;
    for (size_t i = 0; i < units.size(); i++) {
        const char16_t c = units[i];
        // Kept bytes are tested here because they lie above U+00FF and would otherwise turn into
        // question marks. The low eight bits supply the two digits: U+DCE9 gives \xE9, a line feed
        // \x0A.
        if ((c >= 0xDC80 && c <= 0xDCFF) || c < 0x20 || c == 0x7F) {
            text += "\\x";
            text += digits[(c >> 4) & 0xF];
            text += digits[c & 0xF];
        } else {
            text += c < 0x100 ? static_cast<char>(c) : '?';
        }
    }
    return text;
}

ZtString PathForWideMessage(const ZtString& path)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    const std::u16string units = ShownUnits(path);
    std::u16string text;
    for (size_t i = 0; i < units.size(); i++) {
        const char16_t c = units[i];
        if (c < 0x20 || c == 0x7F) {
            text += u"\\x";
            text += digits[(c >> 4) & 0xF];
            text += digits[c & 0xF];
        } else {
            text += c;
        }
    }
    // c_str() is read up to the first null; a U+0000 in the path has already become \x00, so it
    // cannot cut the text short.
    return ZtString(text.c_str());
}

ZtString NameAsLatin1Text(const ZtString& name)
{
    const char16_t* units = name.ToUtf16();
    std::u16string text(units, static_cast<size_t>(name.GetLength()));
    for (char16_t& c : text) {
        // U+DCE9 becomes U+00E9. Units outside this range pass unchanged, including characters
        // beyond Latin-1.
        if (c >= 0xDC80 && c <= 0xDCFF)
            c = static_cast<char16_t>(c - 0xDC00);
    }
    return ZtString(text.c_str());
}

std::vector<ZtString> PathCreationSteps(const ZtString& path)
{
    std::vector<ZtString> steps;
    int32_t length = path.GetLength();
    int32_t start = 0;
    // The test for two separators comes first, since such a path would also pass the test for one.
    // Starting after the root keeps the root itself from becoming a step.
    if (length >= 2 && IsPathSeparator(path.GetAt(0).Unicode()) && IsPathSeparator(path.GetAt(1).Unicode()))
        start = 2;
    else if (length >= 1 && IsPathSeparator(path.GetAt(0).Unicode()))
        start = 1;
    else if (length >= 3 && path.GetAt(1).Unicode() == u':' && IsPathSeparator(path.GetAt(2).Unicode()))
        start = 3;
    for (int32_t i = start; i < length; i++) {
        bool separator = IsPathSeparator(path.GetAt(i).Unicode());
        // For "C:\a\b" the walk starts at 3: the separator at 4 yields "C:\a" and the last
        // character yields "C:\a\b". With a trailing separator the final step comes from that
        // separator and leaves it out.
        if (separator || i == length - 1) {
            ZtString prefix = path.Left(separator ? i : i + 1);
            if (!prefix.IsEmpty() && (steps.empty() || steps.back() != prefix))
                steps.push_back(prefix);
        }
    }
    return steps;
}
