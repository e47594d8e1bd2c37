/*
 * Carries out the core string operations by forwarding to a Qt string kept in the raw bytes inside
 * the wrapper. Constructors must first build that Qt string in place; after that Q reaches it, and
 * Wrap turns a Qt result back into a ZtString. The code around the forwarding settles what Qt
 * would decide differently or leave open: plain char text is decoded as Latin-1, null pointers and
 * bad indexes are caught early, and local 8-bit text uses one fixed codec. Modifying members
 * change the string in place and return it for chaining, while derived strings come back as new
 * values.
 */
#include "ZtString/ZtString.h"

#include "ZtString/ZtAssert.h"
#include "ZtString/ZtStringImpl.h"

#include <QTextCodec>

namespace {

// The local 8-bit code page of the compiler's inputs is Windows-1252, whatever the machine's
// locale is.
QTextCodec* Local8BitCodec()
{
    // Looked up once, on the first call, and shared afterwards. The lookup gives null when Qt has
    // no such codec, so callers test the pointer and fall back to Latin-1.
    static QTextCodec* codec = QTextCodec::codecForName("windows-1252");
    return codec;
}

// Counts the units before the first 0 unit, so u"ab" gives 2. The pointer must not be null and the
// text must be terminated.
int32_t Size16(const char16_t* units)
{
    int32_t n = 0;
    while (units[n] != 0)
        ++n;
    return n;
}

// The units copied as they are (QString::fromUtf16 would drop a byte-order mark).
QString CopyUnits(const char16_t* units, int32_t size)
{
    // This test comes before the length count, which would read through the pointer. A null
    // pointer gives the null string whatever the size says.
    if (units == nullptr)
        return QString();
    // A negative size means terminated text. A size of 0 or more is taken literally, so 0 units
    // inside that range are copied too.
    if (size < 0)
        size = Size16(units);
    // The cast relies on QChar being exactly one 16-bit unit.
    return QString(reinterpret_cast<const QChar*>(units), size);
}

} // namespace

// The member storage is only bytes until Construct has run, so no constructor may use Q on its own
// object before that.
ZtString::ZtString()
{
    ZtStringAccess::Construct(*this, QString());
}

// Copying the Qt string shares its data and raises a reference count; the units are duplicated
// only when one of the sharers changes.
ZtString::ZtString(const ZtString& other)
{
    ZtStringAccess::Construct(*this, QString(Q(other)));
}

// The swap needs a live Qt string on both sides, so a null one is built here first. The source
// ends up holding that null string and can still be used or destroyed.
ZtString::ZtString(ZtString&& other) noexcept
{
    ZtStringAccess::Construct(*this, QString());
    Q(*this).swap(Q(other));
}

ZtString::ZtString(const char* latin1)
{
    ZtStringAccess::Construct(*this, FromLatin1Text(latin1));
}

ZtString::ZtString(const ZtByteArray& latin1)
{
    ZtStringAccess::Construct(*this, FromLatin1CString(Q(latin1)));
}

ZtString::ZtString(ZtChar c)
{
    ZtStringAccess::Construct(*this, QString(Q(c)));
}

ZtString::ZtString(int32_t size, ZtChar fill)
{
    ZtStringAccess::Construct(*this, QString(size, Q(fill)));
}

// Null units give the null string even with a positive size. With valid units, a negative size
// makes Qt look for the terminating 0 unit.
ZtString::ZtString(const ZtChar* units, int32_t size)
{
    ZtStringAccess::Construct(*this, units ? QString(Q(units), size) : QString());
}

ZtString::ZtString(const char16_t* utf16)
{
    ZtStringAccess::Construct(*this, CopyUnits(utf16, -1));
}

ZtString::~ZtString()
{
    ZtStringAccess::Destroy(*this);
}

ZtString& ZtString::operator=(const ZtString& other)
{
    Q(*this) = Q(other);
    return *this;
}

// Exchanges the contents instead of emptying the source: after a = std::move(b), b holds the old
// text of a, which is released only when b is changed or destroyed.
ZtString& ZtString::operator=(ZtString&& other) noexcept
{
    Q(*this).swap(Q(other));
    return *this;
}

ZtString& ZtString::operator=(const char* latin1)
{
    Q(*this) = FromLatin1Text(latin1);
    return *this;
}

ZtString& ZtString::operator=(const ZtByteArray& latin1)
{
    Q(*this) = FromLatin1CString(Q(latin1));
    return *this;
}

ZtString& ZtString::operator=(ZtChar c)
{
    Q(*this) = Q(c);
    return *this;
}

// Going through QLatin1Char keeps the byte value as the code point, also where char is signed:
// byte 0xE4 becomes U+00E4.
ZtString& ZtString::operator=(char latin1)
{
    Q(*this) = QChar(QLatin1Char(latin1));
    return *this;
}

// Counts UTF-16 units, not characters, so a character above U+FFFF counts as 2.
int32_t ZtString::GetSize() const
{
    return Q(*this).size();
}

int32_t ZtString::GetLength() const
{
    return Q(*this).size();
}

int32_t ZtString::GetCount() const
{
    return Q(*this).size();
}

signed char ZtString::IsEmpty() const
{
    return Q(*this).isEmpty();
}

// Units added by growing are not initialised; the caller must write them before reading them.
// SetAt fills its gap for this reason.
void ZtString::Resize(int32_t size)
{
    Q(*this).resize(size);
}

// A position at or past the end changes nothing.
void ZtString::Truncate(int32_t position)
{
    Q(*this).truncate(position);
}

// Removes units from the end; when n is at least the length, the string becomes empty.
void ZtString::Chop(int32_t n)
{
    Q(*this).chop(n);
}

// With size -1 the length stays and the present units are overwritten; any other size first
// resizes the string.
ZtString& ZtString::Fill(ZtChar c, int32_t size)
{
    Q(*this).fill(Q(c), size);
    return *this;
}

// Affects capacity only; the length and the contents stay as they are.
void ZtString::Reserve(int32_t size)
{
    Q(*this).reserve(size);
}

void ZtString::Squeeze()
{
    Q(*this).squeeze();
}

int32_t ZtString::GetCapacity() const
{
    return Q(*this).capacity();
}

void ZtString::Detach()
{
    Q(*this).detach();
}

signed char ZtString::IsDetached() const
{
    return Q(*this).isDetached();
}

// Leaves the null string, not merely one of length 0.
void ZtString::Clear()
{
    Q(*this).clear();
}

// The range is tested here because QString::at checks it only through a debug assertion. In an
// empty string every index is out of range.
ZtChar ZtString::GetAt(int32_t index) const
{
    const QString& s = Q(*this);
    if (index < 0 || index >= s.size()) {
        AssertionFailed("ZtString", __LINE__);
        return ZtChar();
    }
    return Z(s.at(index));
}

ZtChar ZtString::operator[](int32_t index) const
{
    return GetAt(index);
}

ZtChar ZtString::operator[](uint32_t index) const
{
    // Tested before the cast, because an index above 2147483647 has no int32_t value.
    if (index > static_cast<uint32_t>(INT32_MAX)) {
        AssertionFailed("ZtString", __LINE__);
        return ZtChar();
    }
    return GetAt(static_cast<int32_t>(index));
}

signed char ZtString::SetAt(int32_t index, const ZtChar& c)
{
    if (index < 0) {
        AssertionFailed("ZtString", __LINE__);
        return 0;
    }
    QString& s = Q(*this);
    int oldSize = s.size();
    // Example: on "ab", index 4 with 'x' resizes to 5, blanks units 2 and 3, then writes unit 4,
    // giving "ab" followed by two blanks and "x". An index inside the string skips this block.
    if (index >= oldSize) {
        s.resize(index + 1);
        // Needed because resize leaves the new units uninitialised. The loop stops before index,
        // which is written next.
        for (int i = oldSize; i < index; ++i)
            s[i] = QLatin1Char(' ');
    }
    // Non-const indexing unshares the data first, so other copies keep their old unit.
    s[index] = Q(c);
    return 1;
}

// The pointer holds only until the string is next changed or destroyed. The cast requires ZtChar
// and QChar to have the same layout.
ZtChar* ZtString::GetData()
{
    return reinterpret_cast<ZtChar*>(Q(*this).data());
}

const ZtChar* ZtString::GetData() const
{
    return reinterpret_cast<const ZtChar*>(Q(*this).constData());
}

const ZtChar* ZtString::GetConstData() const
{
    return reinterpret_cast<const ZtChar*>(Q(*this).constData());
}

const ZtChar* ZtString::GetUnicodeCharacters() const
{
    return reinterpret_cast<const ZtChar*>(Q(*this).unicode());
}

// Unlike unicode(), utf16() guarantees the terminator, also for a string made by FromRawData,
// whose units Qt then has to copy.
const char16_t* ZtString::ToUtf16() const
{
    return reinterpret_cast<const char16_t*>(Q(*this).utf16());
}

// Gives the same bytes as ToLatin1, so units 128 to 255 are kept and not reduced to 7 bits: U+00E9
// becomes byte 0xE9.
ZtByteArray ZtString::ToAscii() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).toLatin1());
}

ZtByteArray ZtString::ToLatin1() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).toLatin1());
}

ZtByteArray ZtString::ToUtf8() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).toUtf8());
}

// Differs from ToLatin1 where Windows-1252 has its own characters: U+20AC becomes byte 0x80 here
// but a question mark there.
ZtByteArray ZtString::ToLocal8Bit() const
{
    const QString& s = Q(*this);
    if (s.isNull())
        return ZtByteArray();
    QTextCodec* codec = Local8BitCodec();
    return ZtByteArrayAccess::Wrap(codec ? codec->fromUnicode(s) : s.toLatin1());
}

// The buffer must have room for GetSize() units. For "ab" it writes 4 bytes and returns 2; a
// caller that needs a terminator adds it.
int32_t ZtString::ToWCharArray(char16_t* buffer) const
{
    if (buffer == nullptr) {
        AssertionFailed("ZtString", __LINE__);
        return 0;
    }
    const QString& s = Q(*this);
    std::memcpy(buffer, s.utf16(), static_cast<size_t>(s.size()) * sizeof(char16_t));
    return s.size();
}

ZtWCharArray ZtString::ToWChar() const
{
    return ZtWCharArray::FromZtString(*this);
}

ZtString ZtString::FromAscii(const char* text, int32_t size)
{
    return FromLatin1(text, size);
}

// Any negative size is passed on as -1, Qt's mark for terminated text. A valid pointer with size 0
// gives an empty string that is not null.
ZtString ZtString::FromLatin1(const char* text, int32_t size)
{
    if (text == nullptr)
        return ZtString();
    return ZtStringAccess::Wrap(QString::fromLatin1(text, size < 0 ? -1 : size));
}

// Byte sequences that are not valid UTF-8 do not fail the call; Qt puts replacement characters in
// their place.
ZtString ZtString::FromUtf8(const char* text, int32_t size)
{
    if (text == nullptr)
        return ZtString();
    return ZtStringAccess::Wrap(QString::fromUtf8(text, size < 0 ? -1 : size));
}

ZtString ZtString::FromLocal8Bit(const char* text, int32_t size)
{
    if (text == nullptr)
        return ZtString();
    QTextCodec* codec = Local8BitCodec();
    // The codec takes an explicit length, so terminated text is measured first.
    if (size < 0)
        size = static_cast<int32_t>(std::strlen(text));
    return ZtStringAccess::Wrap(codec ? codec->toUnicode(text, size) : QString::fromLatin1(text, size));
}

ZtString ZtString::FromUtf16(const char16_t* units, int32_t size)
{
    return ZtStringAccess::Wrap(CopyUnits(units, size));
}

// Units are char16_t here, so the result does not depend on the width of the platform's wchar_t.
ZtString ZtString::FromWCharArray(const char16_t* units, int32_t size)
{
    return ZtStringAccess::Wrap(CopyUnits(units, size));
}

// U+1F600, for example, is stored as the units D83D DE00 and adds 2 to the length.
ZtString ZtString::FromUcs4(const char32_t* ucs4, int32_t size)
{
    if (ucs4 == nullptr)
        return ZtString();
    return ZtStringAccess::Wrap(QString::fromUcs4(ucs4, size < 0 ? -1 : size));
}

// Size must be the real number of units, as no terminator is searched for here. Changing the
// result makes Qt copy first, so the caller's units are never written.
ZtString ZtString::FromRawData(const ZtChar* units, int32_t size)
{
    if (units == nullptr)
        return ZtString();
    return ZtStringAccess::Wrap(QString::fromRawData(Q(units), size));
}

// Copies the units, unlike FromRawData. With null units Qt copies nothing but still resizes the
// string to size.
ZtString& ZtString::SetUnicode(const ZtChar* units, int32_t size)
{
    Q(*this).setUnicode(Q(units), size);
    return *this;
}

ZtString& ZtString::SetUtf16(const char16_t* units, int32_t size)
{
    Q(*this).setUnicode(reinterpret_cast<const QChar*>(units), size);
    return *this;
}

// A negative from counts back from the end. In "banana", searching 'a' from 2 gives 3, and from -2
// starts at position 4 and gives 5.
int32_t ZtString::IndexOf(ZtChar c, int32_t from, CaseSensitivity cs) const
{
    return Q(*this).indexOf(Q(c), from, Q(cs));
}

int32_t ZtString::IndexOf(const ZtString& s, int32_t from, CaseSensitivity cs) const
{
    return Q(*this).indexOf(Q(s), from, Q(cs));
}

// Searches backwards beginning at from, where -1 is the last unit: in "banana", 'a' from 4 gives
// 3.
int32_t ZtString::LastIndexOf(ZtChar c, int32_t from, CaseSensitivity cs) const
{
    return Q(*this).lastIndexOf(Q(c), from, Q(cs));
}

int32_t ZtString::LastIndexOf(const ZtString& s, int32_t from, CaseSensitivity cs) const
{
    return Q(*this).lastIndexOf(Q(s), from, Q(cs));
}

signed char ZtString::Contains(ZtChar c, CaseSensitivity cs) const
{
    return Q(*this).contains(Q(c), Q(cs));
}

signed char ZtString::Contains(const ZtString& s, CaseSensitivity cs) const
{
    return Q(*this).contains(Q(s), Q(cs));
}

int32_t ZtString::Count(ZtChar c, CaseSensitivity cs) const
{
    return Q(*this).count(Q(c), Q(cs));
}

// Advances one unit after a match, so "aa" is found twice in "aaa".
int32_t ZtString::Count(const ZtString& s, CaseSensitivity cs) const
{
    return Q(*this).count(Q(s), Q(cs));
}

signed char ZtString::StartsWith(const char* latin1, CaseSensitivity cs) const
{
    return Q(*this).startsWith(FromLatin1Text(latin1), Q(cs));
}

signed char ZtString::StartsWith(const ZtChar& c, CaseSensitivity cs) const
{
    return Q(*this).startsWith(Q(c), Q(cs));
}

signed char ZtString::StartsWith(const ZtString& s, CaseSensitivity cs) const
{
    return Q(*this).startsWith(Q(s), Q(cs));
}

signed char ZtString::EndsWith(const char* latin1, CaseSensitivity cs) const
{
    return Q(*this).endsWith(FromLatin1Text(latin1), Q(cs));
}

signed char ZtString::EndsWith(const ZtChar& c, CaseSensitivity cs) const
{
    return Q(*this).endsWith(Q(c), Q(cs));
}

signed char ZtString::EndsWith(const ZtString& s, CaseSensitivity cs) const
{
    return Q(*this).endsWith(Q(s), Q(cs));
}

// Only the sign of the result has a meaning. The order is by unit value, so "Z" (0x5A) comes
// before "a" (0x61).
int32_t ZtString::Compare(const ZtString& other) const
{
    return Q(*this).compare(Q(other));
}

int32_t ZtString::Compare(const ZtString& other, CaseSensitivity cs) const
{
    return Q(*this).compare(Q(other), Q(cs));
}

int32_t ZtString::Compare(const char* latin1, CaseSensitivity cs) const
{
    return Q(*this).compare(FromLatin1Text(latin1), Q(cs));
}

int32_t ZtString::Compare(const ZtString& a, const ZtString& b)
{
    return a.Compare(b);
}

int32_t ZtString::Compare(const ZtString& a, const ZtString& b, CaseSensitivity cs)
{
    return a.Compare(b, cs);
}

int32_t ZtString::Compare(const ZtString& a, const char* b, CaseSensitivity cs)
{
    return a.Compare(b, cs);
}

// Compares with the operands exchanged and negates the result: for "a" and "b", b.Compare("a") is
// positive, so the answer is negative.
int32_t ZtString::Compare(const char* a, const ZtString& b, CaseSensitivity cs)
{
    return -b.Compare(a, cs);
}

// Uses the collation of the platform and its locale, so its order can differ from Compare and
// operator<. Do not search with one order in data sorted by the other.
int32_t ZtString::LocaleAwareCompare(const ZtString& other) const
{
    return Q(*this).localeAwareCompare(Q(other));
}

int32_t ZtString::LocaleAwareCompare(const ZtString& a, const ZtString& b)
{
    return a.LocaleAwareCompare(b);
}

// Compares contents only, so a null string equals an empty one.
bool ZtString::operator==(const ZtString& other) const
{
    return Q(*this) == Q(other);
}

bool ZtString::operator!=(const ZtString& other) const
{
    return Q(*this) != Q(other);
}

bool ZtString::operator<(const ZtString& other) const
{
    return Q(*this) < Q(other);
}

bool ZtString::operator>(const ZtString& other) const
{
    return Q(*this) > Q(other);
}

bool ZtString::operator<=(const ZtString& other) const
{
    return Q(*this) <= Q(other);
}

bool ZtString::operator>=(const ZtString& other) const
{
    return Q(*this) >= Q(other);
}

// The text is converted explicitly because QString's own comparison with const char* would decode
// it as UTF-8. The other const char* operators follow the same rule.
bool ZtString::operator==(const char* latin1) const
{
    return Q(*this) == FromLatin1Text(latin1);
}

bool ZtString::operator!=(const char* latin1) const
{
    return Q(*this) != FromLatin1Text(latin1);
}

bool ZtString::operator<(const char* latin1) const
{
    return Q(*this) < FromLatin1Text(latin1);
}

bool ZtString::operator>(const char* latin1) const
{
    return Q(*this) > FromLatin1Text(latin1);
}

bool ZtString::operator<=(const char* latin1) const
{
    return Q(*this) <= FromLatin1Text(latin1);
}

bool ZtString::operator>=(const char* latin1) const
{
    return Q(*this) >= FromLatin1Text(latin1);
}

namespace {

// All bytes of a byte array as Latin-1, 0 bytes included.
QString AllBytes(const ZtByteArray& bytes)
{
    const QByteArray& b = Q(bytes);
    // Passing the size keeps 0 bytes inside the text instead of ending at the first one.
    return b.isNull() ? QString() : QString::fromLatin1(b.constData(), b.size());
}

} // namespace

// Construction from a byte array stops at the first 0 byte, but comparison does not: the bytes a,
// 0, b construct "a", which is then unequal to that array.
bool ZtString::operator==(const ZtByteArray& latin1) const
{
    return Q(*this) == AllBytes(latin1);
}

bool ZtString::operator!=(const ZtByteArray& latin1) const
{
    return Q(*this) != AllBytes(latin1);
}

bool ZtString::operator<(const ZtByteArray& latin1) const
{
    return Q(*this) < AllBytes(latin1);
}

bool ZtString::operator>(const ZtByteArray& latin1) const
{
    return Q(*this) > AllBytes(latin1);
}

bool ZtString::operator<=(const ZtByteArray& latin1) const
{
    return Q(*this) <= AllBytes(latin1);
}

bool ZtString::operator>=(const ZtByteArray& latin1) const
{
    return Q(*this) >= AllBytes(latin1);
}

signed char ZtString::ContainsSurrogatePair() const
{
    for (QChar c : Q(*this)) {
        // The following unit is not examined, so a leading surrogate without its partner also
        // counts, while a lone trailing one does not.
        if (c.isHighSurrogate())
            return 1;
    }
    return 0;
}

ZtString& ZtString::Append(const ZtString& s)
{
    Q(*this).append(Q(s));
    return *this;
}

ZtString& ZtString::Append(ZtChar c)
{
    Q(*this).append(Q(c));
    return *this;
}

ZtString& ZtString::Append(const char* latin1)
{
    // A null pointer appends nothing. QLatin1String stops Qt from reading the text as UTF-8 and
    // needs no temporary string.
    if (latin1 != nullptr)
        Q(*this).append(QLatin1String(latin1));
    return *this;
}

ZtString& ZtString::Append(char* latin1)
{
    return Append(static_cast<const char*>(latin1));
}

ZtString& ZtString::Append(const ZtByteArray& latin1)
{
    Q(*this).append(FromLatin1CString(Q(latin1)));
    return *this;
}

ZtString& ZtString::operator+=(const ZtString& s)
{
    return Append(s);
}

ZtString& ZtString::operator+=(ZtChar c)
{
    return Append(c);
}

ZtString& ZtString::operator+=(const char* latin1)
{
    return Append(latin1);
}

ZtString& ZtString::operator+=(const ZtByteArray& latin1)
{
    return Append(latin1);
}

ZtString& ZtString::operator+=(char latin1)
{
    Q(*this).append(QLatin1Char(latin1));
    return *this;
}

ZtString& ZtString::operator+=(ZtChar::SpecialCharacter c)
{
    return Append(ZtChar(c));
}

ZtString& ZtString::Prepend(const ZtString& s)
{
    Q(*this).prepend(Q(s));
    return *this;
}

ZtString& ZtString::Prepend(ZtChar c)
{
    Q(*this).prepend(Q(c));
    return *this;
}

ZtString& ZtString::Prepend(const char* latin1)
{
    if (latin1 != nullptr)
        Q(*this).prepend(QLatin1String(latin1));
    return *this;
}

ZtString& ZtString::Prepend(const ZtByteArray& latin1)
{
    Q(*this).prepend(FromLatin1CString(Q(latin1)));
    return *this;
}

ZtString& ZtString::Insert(int32_t position, const ZtString& s)
{
    Q(*this).insert(position, Q(s));
    return *this;
}

ZtString& ZtString::Insert(int32_t position, ZtChar c)
{
    Q(*this).insert(position, Q(c));
    return *this;
}

ZtString& ZtString::Insert(int32_t position, const char* latin1)
{
    if (latin1 != nullptr)
        Q(*this).insert(position, QLatin1String(latin1));
    return *this;
}

ZtString& ZtString::Insert(int32_t position, const ZtChar* units, int32_t n)
{
    // Null units are accepted together with a count of 0, which inserts nothing; with a positive
    // count Qt would read through the null pointer, so the string is left unchanged.
    if (units == nullptr && n > 0) {
        AssertionFailed("ZtString", __LINE__);
        return *this;
    }
    Q(*this).insert(position, Q(units), n);
    return *this;
}

// When the range runs past the end, everything from position on is removed.
ZtString& ZtString::Remove(int32_t position, int32_t n)
{
    Q(*this).remove(position, n);
    return *this;
}

ZtString& ZtString::Remove(ZtChar c, CaseSensitivity cs)
{
    Q(*this).remove(Q(c), Q(cs));
    return *this;
}

ZtString& ZtString::Remove(const ZtString& s, CaseSensitivity cs)
{
    Q(*this).remove(Q(s), Q(cs));
    return *this;
}

// Replaces n units by a text of any length: on "abcdef", position 1, n 2 and "X" give "aXdef".
ZtString& ZtString::Replace(int32_t position, int32_t n, const ZtString& after)
{
    Q(*this).replace(position, n, Q(after));
    return *this;
}

ZtString& ZtString::Replace(int32_t position, int32_t n, ZtChar after)
{
    Q(*this).replace(position, n, Q(after));
    return *this;
}

ZtString& ZtString::Replace(int32_t position, int32_t n, const ZtChar* units, int32_t size)
{
    // Same rule as in Insert: null units may stand only for an empty replacement, which deletes
    // the n units.
    if (units == nullptr && size > 0) {
        AssertionFailed("ZtString", __LINE__);
        return *this;
    }
    Q(*this).replace(position, n, Q(units), size);
    return *this;
}

ZtString& ZtString::Replace(ZtChar before, ZtChar after, CaseSensitivity cs)
{
    Q(*this).replace(Q(before), Q(after), Q(cs));
    return *this;
}

ZtString& ZtString::Replace(ZtChar before, const ZtString& after, CaseSensitivity cs)
{
    Q(*this).replace(Q(before), Q(after), Q(cs));
    return *this;
}

// Replaced text is not scanned again: replacing "aa" by "a" in "aaaa" gives "aa", not "a".
ZtString& ZtString::Replace(const ZtString& before, const ZtString& after, CaseSensitivity cs)
{
    Q(*this).replace(Q(before), Q(after), Q(cs));
    return *this;
}

ZtString& ZtString::MakeLower()
{
    QString& s = Q(*this);
    s = s.toLower();
    return *this;
}

// The length can change, as U+00DF becomes "SS", so positions found before the call may no longer
// fit.
ZtString& ZtString::MakeUpper()
{
    QString& s = Q(*this);
    s = s.toUpper();
    return *this;
}

// A negative n, like one at or above the length, gives the whole string and not an empty one.
ZtString ZtString::Left(int32_t n) const
{
    return ZtStringAccess::Wrap(Q(*this).left(n));
}

ZtString ZtString::Right(int32_t n) const
{
    return ZtStringAccess::Wrap(Q(*this).right(n));
}

// A position beyond the end gives the null string; an n reaching past the end is cut to what is
// there.
ZtString ZtString::Mid(int32_t position, int32_t n) const
{
    return ZtStringAccess::Wrap(Q(*this).mid(position, n));
}

// Sections are numbered from 0, and negative numbers count from the right. For "a,b,c" and a
// comma, 1 to 1 gives "b", and 1 to -1 gives "b,c".
ZtString ZtString::Section(ZtChar separator, int32_t start, int32_t end, SectionFlags flags) const
{
    return ZtStringAccess::Wrap(Q(*this).section(Q(separator), start, end, QString::SectionFlags(flags)));
}

ZtString ZtString::Section(const ZtString& separator, int32_t start, int32_t end, SectionFlags flags) const
{
    return ZtStringAccess::Wrap(Q(*this).section(Q(separator), start, end, QString::SectionFlags(flags)));
}

// The false argument tells Qt never to truncate, whatever the caller's flag is. "abc" at width 5
// with '.' gives "abc..".
ZtString ZtString::LeftJustified(int32_t width, ZtChar fill, signed char) const
{
    return ZtStringAccess::Wrap(Q(*this).leftJustified(width, Q(fill), false));
}

// Pads on the left, so the same example gives "..abc".
ZtString ZtString::RightJustified(int32_t width, ZtChar fill, signed char) const
{
    return ZtStringAccess::Wrap(Q(*this).rightJustified(width, Q(fill), false));
}

ZtString ZtString::ToLower() const
{
    return ZtStringAccess::Wrap(Q(*this).toLower());
}

ZtString ZtString::ToUpper() const
{
    return ZtStringAccess::Wrap(Q(*this).toUpper());
}

ZtString ZtString::Trimmed() const
{
    return ZtStringAccess::Wrap(Q(*this).trimmed());
}

// Also reduces each inner run of whitespace to one blank, which Trimmed leaves alone.
ZtString ZtString::Simplified() const
{
    return ZtStringAccess::Wrap(Q(*this).simplified());
}

ZtString ZtString::Normalized(NormalizationForm form) const
{
    // The value is cast without a lookup, so both enumerations must number their forms alike.
    return ZtStringAccess::Wrap(Q(*this).normalized(static_cast<QString::NormalizationForm>(form)));
}

ZtString ZtString::Normalized(NormalizationForm form, ZtChar::UnicodeVersion version) const
{
    return ZtStringAccess::Wrap(Q(*this).normalized(
        static_cast<QString::NormalizationForm>(form), static_cast<QChar::UnicodeVersion>(version)));
}

// Section, Normalized and the case-sensitive searches hand these values to Qt as plain numbers. If
// the numbering drifted apart, calls would still compile but select another behaviour; these
// checks stop the build instead. One value per enumeration is compared, so keep the remaining
// enumerators aligned by hand.
static_assert(ZtString::SectionCaseInsensitiveSeps == static_cast<int>(QString::SectionCaseInsensitiveSeps),
    "SectionFlag follows QString");
static_assert(ZtString::NormalizationForm_KC == static_cast<int>(QString::NormalizationForm_KC),
    "NormalizationForm follows QString");
static_assert(ZtString::SkipEmptyParts == static_cast<int>(Qt::SkipEmptyParts), "SplitBehavior follows Qt");
static_assert(ZtString::CaseSensitive == static_cast<int>(Qt::CaseSensitive), "CaseSensitivity follows Qt");
