/*
 * Implements a string whose text sits in a reference-counted descriptor shared by copies. Copying
 * only raises the count; an operation that changes the text hands the result to replaceText, which
 * gives this string a descriptor of its own and leaves other strings sharing the old one as they
 * were. The descriptor pointer can be null after a failed allocation, so methods test it before
 * use. The extract methods consume text from the front, and readNextLine fills a string with the
 * next line that is neither blank nor a comment.
 */
#include "geometry/containers/C_Str.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/CNumberText.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The largest size_t, which can't be a position in a text.
const size_t notFound = static_cast<size_t>(-1);

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isWordChar(char c)
{
    // The cast is needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isFilenameChar(char c)
{
    return isWordChar(c) || c == '.' || c == '/' || c == '\\' || c == '+' || c == '-' || c == ':';
}

// The slash is not a separator, so that rmLeadingSeparator keeps the start of an absolute path.
bool isSeparator(char c)
{
    return !isWordChar(c) && c != '/';
}

// A descriptor of len characters of text; reported at level 7 under where when it cannot be had.
C_StrDescriptor* makeDescriptor(const char* text, size_t len, const char* where)
{
    C_StrDescriptor* d = new (std::nothrow) C_StrDescriptor(text, len);
    if (!d) {
        reportError(7, where, "expr");
        return nullptr;
    }
    if (!d->text) {
        // Already reported by the descriptor.
        delete d;
        return nullptr;
    }
    return d;
}

// A buffer for a computed text of len characters plus the terminator.
std::unique_ptr<char[]> makeBuffer(size_t len, const char* where)
{
    // The test keeps len + 1 from wrapping round to 0, which would give a buffer without room for
    // the terminator.
    std::unique_ptr<char[]> buffer(len < SIZE_MAX ? new (std::nothrow) char[len + 1] : nullptr);
    if (!buffer)
        reportError(7, where, "expr");
    return buffer;
}

} // namespace

C_Str::C_Str()
    : dp(makeDescriptor("", 0, "C_StrDescriptor(const char* str)"))
{
}

C_Str::C_Str(const char* s)
    : dp(makeDescriptor(s, s ? std::strlen(s) : 0, "C_StrDescriptor(const char* str)"))
{
}

C_Str::C_Str(const char* s, size_t n)
    : dp(makeDescriptor(s, n, "C_StrDescriptor(const char* str, size_t maxlen)"))
{
}

C_Str::C_Str(const C_Str& s)
    : dp(s.dp)
{
    // A source without descriptor gives an empty string with a descriptor of its own.
    if (!dp) {
        reportError(4, "C_Str::C_Str(const C_Str& s)", "expr");
        dp = makeDescriptor("", 0, "C_Str::C_Str(const C_Str& s)");
        return;
    }
    if (dp->refCount >= 4000000000u)
        reportError(7, "C_Str::C_Str(const C_Str& s)", "expr");
    ++dp->refCount;
}

C_Str::~C_Str()
{
    if (!dp) {
        reportError(7, "C_Str::~C_Str()", "expr");
        return;
    }
    unlinkdp();
    dp = nullptr;
}

void C_Str::unlinkdp()
{
    if (!dp) {
        reportError(4, "C_Str::unlinkdp()", "expr");
        return;
    }
    // The count is the number of strings sharing the descriptor; the last one to let go deletes
    // it.
    if (dp->refCount > 1) {
        --dp->refCount;
    } else if (dp->refCount == 1) {
        delete dp;
    } else {
        // A broken count: the descriptor is let go of without being freed, so that no other
        // string's text is freed under it.
        reportError(7, "C_Str::unlinkdp()", "expr");
    }
    dp = nullptr;
}

bool C_Str::hasDescriptor(const char* where) const
{
    if (dp)
        return true;
    reportError(4, where, "expr");
    return false;
}

void C_Str::replaceText(const char* text, size_t len, const char* where)
{
    // The new descriptor is made before the old one is let go: callers pass pointers into the
    // current text (rmLeadingBlank gives dp->text + n), and if the allocation fails the string
    // keeps what it had.
    C_StrDescriptor* d = makeDescriptor(text, len, where);
    if (!d)
        return;
    if (dp)
        unlinkdp();
    dp = d;
}

C_Str& C_Str::operator=(const C_Str& s)
{
    const char* where = "C_Str::operator=(const C_Str& s)";
    // Covers self-assignment and strings that already share a descriptor. Two null descriptors
    // fall through to the report, and this string gets an empty text.
    if (dp == s.dp && dp)
        return *this;
    if (!s.dp) {
        reportError(4, where, "expr");
        replaceText("", 0, where);
        return *this;
    }
    ++s.dp->refCount;
    if (dp)
        unlinkdp();
    dp = s.dp;
    return *this;
}

C_Str& C_Str::operator=(const char* s)
{
    // Assigning the string's own c_str() changes nothing; a pointer further into the text goes
    // through replaceText.
    if (dp && s == dp->text)
        return *this;
    replaceText(s, s ? std::strlen(s) : 0, "C_Str::operator=(const char* s)");
    return *this;
}

char C_Str::operator[](size_t i) const
{
    const char* where = "C_Str::operator[](size_t i)";
    if (!hasDescriptor(where))
        return 0;
    // The terminator's position is out of range too: for "abc", index 3 is reported and gives 0.
    if (i >= dp->length) {
        reportError(7, where, "expr");
        return 0;
    }
    return dp->text[i];
}

C_Str C_Str::operator+(const char* str) const
{
    const char* where = "C_Str::operator+(const char *str)";
    if (!hasDescriptor(where))
        return C_Str();
    const size_t extra = str ? std::strlen(str) : 0;
    std::unique_ptr<char[]> buffer = makeBuffer(dp->length + extra, where);
    // Without memory the result is the left operand alone, sharing its descriptor.
    if (!buffer)
        return C_Str(*this);
    std::memcpy(buffer.get(), dp->text, dp->length);
    if (extra)
        std::memcpy(buffer.get() + dp->length, str, extra);
    buffer[dp->length + extra] = '\0';
    return C_Str(buffer.get(), dp->length + extra);
}

int C_Str::operator==(const C_Str& s) const
{
    const char* where = "C_Str::operator==(const C_Str& s)";
    if (!hasDescriptor(where) || !s.hasDescriptor(where))
        return 0;
    // Lengths are compared first and then the bytes, so characters after an embedded NUL count
    // here, while the comparison with a plain C string stops at the first NUL.
    return dp->length == s.dp->length && std::memcmp(dp->text, s.dp->text, dp->length) == 0;
}

int C_Str::operator==(const char* str) const
{
    if (!hasDescriptor("C_Str::operator==(const char* str)"))
        return 0;
    return std::strcmp(dp->text, str ? str : "") == 0;
}

int C_Str::operator!=(const C_Str& s) const
{
    const char* where = "C_Str::operator!=(const C_Str& s)";
    // A missing descriptor gives 0 here as in operator==, so in that case neither comparison
    // holds.
    if (!hasDescriptor(where) || !s.hasDescriptor(where))
        return 0;
    return !(dp->length == s.dp->length && std::memcmp(dp->text, s.dp->text, dp->length) == 0);
}

int C_Str::operator!=(const char* str) const
{
    if (!hasDescriptor("C_Str::operator!=(const char* str)"))
        return 0;
    return std::strcmp(dp->text, str ? str : "") != 0;
}

char* C_Str::getValue() const
{
    const char* where = "C_Str::getValue()";
    if (!hasDescriptor(where))
        return nullptr;
    // The caller owns the copy and must release it with delete[].
    char* copy = new (std::nothrow) char[dp->length + 1];
    if (!copy) {
        reportError(7, where, "expr");
        return nullptr;
    }
    std::memcpy(copy, dp->text, dp->length + 1);
    return copy;
}

const char* C_Str::c_str() const
{
    // The pointer belongs to the descriptor and must not be used after this string has changed or
    // gone.
    return dp ? dp->text : "";
}

size_t C_Str::getLength() const
{
    return dp ? dp->length : 0;
}

void C_Str::del(size_t pos, size_t num)
{
    const char* where = "C_Str::del(size_t pos, size_t num)";
    if (!hasDescriptor(where))
        return;
    const size_t len = dp->length;
    if (pos >= len || num == 0)
        return;
    // Comparing with len - pos avoids the overflow that pos + num could have. For "abcdef", pos 4
    // and num 10 are cut to num 2, which leaves "abcd".
    if (num > len - pos)
        num = len - pos;
    std::unique_ptr<char[]> buffer = makeBuffer(len - num, where);
    if (!buffer)
        return;
    std::memcpy(buffer.get(), dp->text, pos);
    std::memcpy(buffer.get() + pos, dp->text + pos + num, len - pos - num);
    replaceText(buffer.get(), len - num, where);
}

size_t C_Str::pos(const char* substr) const
{
    if (!hasDescriptor("C_Str::pos(const char *substr)") || !substr)
        return notFound;
    if (std::strlen(substr) > dp->length)
        return notFound;
    // An empty substr is found at 0.
    const char* found = std::strstr(dp->text, substr);
    return found ? static_cast<size_t>(found - dp->text) : notFound;
}

void C_Str::ins(const char* substr, size_t pos)
{
    const char* where = "C_Str::ins(const char* substr, size_t pos)";
    if (!hasDescriptor(where))
        return;
    const size_t len = dp->length;
    const size_t extra = substr ? std::strlen(substr) : 0;
    // A pos equal to the length is allowed and appends.
    if (pos > len || extra == 0)
        return;
    std::unique_ptr<char[]> buffer = makeBuffer(len + extra, where);
    if (!buffer)
        return;
    // Head, insertion, tail: "XY" put into "abc" at 1 gives "a", "XY", "bc".
    std::memcpy(buffer.get(), dp->text, pos);
    std::memcpy(buffer.get() + pos, substr, extra);
    std::memcpy(buffer.get() + pos + extra, dp->text + pos, len - pos);
    replaceText(buffer.get(), len + extra, where);
}

void C_Str::toUpper()
{
    const char* where = "C_Str::toUpper()";
    if (!hasDescriptor(where))
        return;
    const size_t len = dp->length;
    std::unique_ptr<char[]> buffer = makeBuffer(len, where);
    if (!buffer)
        return;
    for (size_t i = 0; i < len; ++i)
        buffer[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(dp->text[i])));
    replaceText(buffer.get(), len, where);
}

void C_Str::rmAll(char c)
{
    const char* where = "C_Str::rmAll(char c)";
    if (!hasDescriptor(where))
        return;
    const size_t len = dp->length;
    // When c does not occur, the string keeps its descriptor and goes on sharing it.
    if (!std::memchr(dp->text, c, len))
        return;
    std::unique_ptr<char[]> buffer = makeBuffer(len, where);
    if (!buffer)
        return;
    // n counts the characters kept: "1,234" without commas gives n = 4 and "1234".
    size_t n = 0;
    for (size_t i = 0; i < len; ++i) {
        if (dp->text[i] != c)
            buffer[n++] = dp->text[i];
    }
    replaceText(buffer.get(), n, where);
}

void C_Str::rmLeadingBlank()
{
    const char* where = "C_Str::rmLeadingBlank()";
    if (!hasDescriptor(where))
        return;
    size_t n = 0;
    while (n < dp->length && isBlank(dp->text[n]))
        ++n;
    if (n > 0)
        replaceText(dp->text + n, dp->length - n, where);
}

void C_Str::rmLeadingSeparator()
{
    const char* where = "C_Str::rmLeadingSeparator()";
    if (!hasDescriptor(where))
        return;
    size_t n = 0;
    while (n < dp->length && isSeparator(dp->text[n]))
        ++n;
    if (n > 0)
        replaceText(dp->text + n, dp->length - n, where);
}

C_Str C_Str::getWord() const
{
    if (!hasDescriptor("C_Str::getWord()"))
        return C_Str();
    size_t start = 0;
    while (start < dp->length && !isWordChar(dp->text[start]))
        ++start;
    size_t end = start;
    while (end < dp->length && isWordChar(dp->text[end]))
        ++end;
    // Without any word character start and end both reach the length, and the result is empty.
    return C_Str(dp->text + start, end - start);
}

C_Str C_Str::extractWord()
{
    const char* where = "C_Str::extractWord()";
    if (!hasDescriptor(where))
        return C_Str();
    size_t start = 0;
    while (start < dp->length && !isWordChar(dp->text[start]))
        ++start;
    size_t end = start;
    while (end < dp->length && isWordChar(dp->text[end]))
        ++end;
    // The word is taken before replaceText, which may free the text it is read from.
    C_Str word(dp->text + start, end - start);
    // Everything up to the end of the word goes, including what stood before it: " ab, cd" returns
    // "ab" and leaves ", cd". A text without word characters is emptied.
    if (end > 0)
        replaceText(dp->text + end, dp->length - end, where);
    return word;
}

C_Str C_Str::extractFilename()
{
    const char* where = "C_Str::extractFilename()";
    if (!hasDescriptor(where))
        return C_Str();
    // Drops quotes and blanks in front, for example. From a quoted "/tmp/a.off" the opening quote
    // goes, the name runs up to the closing quote, and that quote stays in the string.
    rmLeadingSeparator();
    if (!dp)
        return C_Str();
    size_t end = 0;
    while (end < dp->length && isFilenameChar(dp->text[end]))
        ++end;
    C_Str name(dp->text, end);
    if (end > 0)
        replaceText(dp->text + end, dp->length - end, where);
    return name;
}

int C_Str::extractInt(bool& no_error)
{
    const char* where = "C_Str::extractInt(bool& no_error)";
    // Set to true only at the very end, so each early return counts as a failure.
    no_error = false;
    if (!hasDescriptor(where))
        return 0;
    rmLeadingBlank();
    if (!dp || dp->length == 0)
        return 0;
    const char* text = dp->text;
    const bool negative = text[0] == '-';
    const size_t start = (text[0] == '+' || negative) ? 1 : 0;
    size_t end = start;
    // Digits beyond the range of int saturate instead of overflowing.
    long long value = 0;
    while (end < dp->length && std::isdigit(static_cast<unsigned char>(text[end]))) {
        // Once value exceeds INT_MAX further digits are consumed but not added, so long long can't
        // overflow. "2147483648" ends as INT_MAX, while "-2147483648" is exactly INT_MIN and is
        // kept.
        if (value <= INT_MAX)
            value = value * 10 + (text[end] - '0');
        ++end;
    }
    // A sign alone is no number: "-x" stays in the string, though blanks before it are already
    // gone.
    if (end == start)
        return 0;
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    replaceText(text + end, dp->length - end, where);
    no_error = true;
    return static_cast<int>(value);
}

double C_Str::extractDouble(bool& no_error)
{
    const char* where = "C_Str::extractDouble(bool& no_error)";
    no_error = false;
    if (!hasDescriptor(where))
        return 0.0;
    rmLeadingBlank();
    if (!dp || dp->length == 0)
        return 0.0;
    const char* text = dp->text;
    const bool negative = text[0] == '-';
    const size_t start = (text[0] == '+' || negative) ? 1 : 0;
    size_t end = start;
    // The sign is kept out of the run and applied afterwards. Exponents are not read: "2e3" gives
    // 2 and leaves "e3".
    while (end < dp->length
        && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' || text[end] == ','))
        ++end;
    if (end == start)
        return 0.0;
    std::unique_ptr<char[]> number = makeBuffer(end - start, where);
    if (!number)
        return 0.0;
    // A comma counts as the decimal point, not as grouping: "1,5 m" gives 1.5 and leaves " m".
    for (size_t i = start; i < end; ++i)
        number[i - start] = text[i] == ',' ? '.' : text[i];
    number[end - start] = '\0';
    // A lone decimal point converts to 0, as atof does.
    double value = strtodC(number.get(), nullptr);
    if (negative)
        value = -value;
    // text points into the current descriptor and must not be used after this call.
    replaceText(text + end, dp->length - end, where);
    no_error = true;
    return value;
}

int readNextLine(FILE* file, C_Str& line)
{
    if (!file)
        return 0;
    char buffer[500];
    for (;;) {
        if (!std::fgets(buffer, sizeof buffer, file))
            return 0;
        line = buffer;
        // A blank line holds just its line break, which goes here too, so its length becomes 0 and
        // it is skipped. Indented # lines are recognised for the same reason.
        line.rmLeadingBlank();
        // The line break that fgets keeps stays at the end of the returned line. When the file
        // ends, line may hold the last one skipped.
        if (line.getLength() > 0 && line.c_str()[0] != '#')
            return 1;
    }
}
