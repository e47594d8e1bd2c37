/*
 * Wraps QByteArray: Q() reaches the Qt object behind a ZtByteArray, and ZtByteArrayAccess
 * constructs, destroys and wraps it. Most methods forward one call, so Qt's rules for positions,
 * null data and shared copies apply. The code adds its own rules in a few places: checked element
 * access, parts cut at the first 0 byte, range checks on parsed numbers, and C string ordering.
 * Arguments of type ZtString are converted to bytes before they are used.
 */
#include "ZtString/ZtByteArray.h"

#include "ZtString/ZtAssert.h"
#include "ZtString/ZtStringImpl.h"

#include <cstring>
#include <limits>

namespace {

// A byte array cut before its first 0 byte, as a C string.
QByteArray CutAtZero(QByteArray bytes)
{
    // An array can hold 0 bytes anywhere: the five bytes a b 0 c d become the two bytes a b.
    int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

// Two C strings, byte by byte as unsigned values; a null pointer sorts first.
int CompareCStrings(const char* a, const char* b)
{
    // Strcmp must not be given null. Two nulls are equal, a null a gives -1 and a null b gives 1.
    if (a == nullptr || b == nullptr)
        return a ? 1 : (b ? -1 : 0);
    return std::strcmp(a, b);
}

// Parses at 64 bits and then narrows, so a value too large for T fails instead of wrapping:
// "40000" as a short gives 0 with ok false. The caller may pass a null ok.
template<typename T> T SignedResult(const QByteArray& text, int base, signed char* ok)
{
    bool parsed = false;
    qlonglong value = text.toLongLong(&parsed, base);
    if (parsed && (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()))
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? static_cast<T>(value) : 0;
}

// The lower bound needs no check here, as both types are unsigned; "65536" fails for an unsigned
// short and "65535" passes.
template<typename T> T UnsignedResult(const QByteArray& text, int base, signed char* ok)
{
    bool parsed = false;
    qulonglong value = text.toULongLong(&parsed, base);
    if (parsed && value > std::numeric_limits<T>::max())
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? static_cast<T>(value) : 0;
}

} // namespace

// Each constructor has to run Construct before anything calls Q(), and the destructor ends that
// same object with Destroy.
ZtByteArray::ZtByteArray()
{
    ZtByteArrayAccess::Construct(*this, QByteArray());
}

// Copies up to the terminating 0; a null pointer gives a null array.
ZtByteArray::ZtByteArray(const char* text)
{
    ZtByteArrayAccess::Construct(*this, QByteArray(text));
}

// Copies size bytes, including any 0 bytes among them.
ZtByteArray::ZtByteArray(const char* data, int32_t size)
{
    ZtByteArrayAccess::Construct(*this, QByteArray(data, size));
}

ZtByteArray::ZtByteArray(int32_t size, char fill)
{
    ZtByteArrayAccess::Construct(*this, QByteArray(size, fill));
}

ZtByteArray::ZtByteArray(const ZtByteArray& other)
{
    // QByteArray shares its data between copies, so the bytes are copied only when one of them is
    // changed.
    ZtByteArrayAccess::Construct(*this, QByteArray(Q(other)));
}

ZtByteArray::ZtByteArray(ZtByteArray&& other) noexcept
{
    // An empty object must exist before the swap; other is left with it and stays usable.
    ZtByteArrayAccess::Construct(*this, QByteArray());
    Q(*this).swap(Q(other));
}

ZtByteArray::~ZtByteArray()
{
    ZtByteArrayAccess::Destroy(*this);
}

ZtByteArray& ZtByteArray::operator=(const ZtByteArray& other)
{
    Q(*this) = Q(other);
    return *this;
}

ZtByteArray& ZtByteArray::operator=(ZtByteArray&& other) noexcept
{
    // The old contents go to other and live until it is destroyed or changed, and moving an array
    // to itself changes nothing.
    Q(*this).swap(Q(other));
    return *this;
}

ZtByteArray& ZtByteArray::operator=(const char* text)
{
    Q(*this) = QByteArray(text);
    return *this;
}

int32_t ZtByteArray::GetSize() const
{
    return Q(*this).size();
}

int32_t ZtByteArray::Length() const
{
    return Q(*this).size();
}

int32_t ZtByteArray::Count() const
{
    return Q(*this).size();
}

signed char ZtByteArray::IsEmpty() const
{
    return Q(*this).isEmpty();
}

// A null array is also empty, but not the reverse: one made from "" is empty and not null.
signed char ZtByteArray::IsNull() const
{
    return Q(*this).isNull();
}

signed char ZtByteArray::IsDetached() const
{
    return Q(*this).isDetached();
}

// Growing leaves the added bytes uninitialised, so the caller has to write them.
void ZtByteArray::Resize(int32_t size)
{
    Q(*this).resize(size);
}

// A position past the end changes nothing.
void ZtByteArray::Truncate(int32_t position)
{
    Q(*this).truncate(position);
}

// Removing as many bytes as there are, or more, leaves an empty array.
void ZtByteArray::Chop(int32_t n)
{
    Q(*this).chop(n);
}

void ZtByteArray::Reserve(int32_t size)
{
    Q(*this).reserve(size);
}

void ZtByteArray::Squeeze()
{
    Q(*this).squeeze();
}

void ZtByteArray::Detach()
{
    Q(*this).detach();
}

// Leaves a null array, not merely an empty one.
void ZtByteArray::Clear()
{
    Q(*this).clear();
}

int32_t ZtByteArray::GetCapacity() const
{
    return Q(*this).capacity();
}

// A size of -1 keeps the present length; any other size first resizes the array.
ZtByteArray& ZtByteArray::Fill(char c, int32_t size)
{
    Q(*this).fill(c, size);
    return *this;
}

// Doesn't detach, so the pointer may lead to data shared with other copies. It holds only until
// the array is changed or destroyed.
const char* ZtByteArray::GetConstData() const
{
    return Q(*this).constData();
}

const char* ZtByteArray::ConstBegin() const
{
    return Q(*this).constBegin();
}

ZtByteArray::operator const char*() const
{
    return Q(*this).constData();
}

ZtByteArray::operator const void*() const
{
    return Q(*this).constData();
}

// Detaches first: shared bytes are copied, so writing through the pointer can't alter another
// array.
char* ZtByteArray::GetData()
{
    return Q(*this).data();
}

const char* ZtByteArray::GetData() const
{
    return Q(*this).constData();
}

// Detaches like GetData, so take it before End or ConstEnd when walking a range; otherwise the two
// pointers can belong to different buffers.
char* ZtByteArray::Begin()
{
    return Q(*this).begin();
}

const char* ZtByteArray::Begin() const
{
    return Q(*this).constBegin();
}

char* ZtByteArray::End()
{
    return Q(*this).end();
}

const char* ZtByteArray::End() const
{
    return Q(*this).constEnd();
}

const char* ZtByteArray::ConstEnd() const
{
    return Q(*this).constEnd();
}

char ZtByteArray::GetAt(int32_t index) const
{
    const QByteArray& a = Q(*this);
    // Valid indexes run from 0 to size - 1; the position of the terminating 0 is reported too.
    if (index < 0 || index >= a.size()) {
        AssertionFailed("ZtByteArray", __LINE__);
        return 0;
    }
    return a.at(index);
}

char ZtByteArray::operator[](int32_t index) const
{
    return GetAt(index);
}

char ZtByteArray::operator[](uint32_t index) const
{
    // Such an index has no int32_t value, so it is reported here before the cast.
    if (index > static_cast<uint32_t>(INT32_MAX)) {
        AssertionFailed("ZtByteArray", __LINE__);
        return 0;
    }
    return GetAt(static_cast<int32_t>(index));
}

// Gives -1 when nothing is found; a negative from counts back from the end.
int32_t ZtByteArray::IndexOf(char c, int32_t from) const
{
    return Q(*this).indexOf(c, from);
}

int32_t ZtByteArray::IndexOf(const char* text, int32_t from) const
{
    return Q(*this).indexOf(text, from);
}

int32_t ZtByteArray::IndexOf(const ZtByteArray& a, int32_t from) const
{
    return Q(*this).indexOf(Q(a), from);
}

// The string is turned into bytes first, so the result is a byte position in this array.
int32_t ZtByteArray::IndexOf(const ZtString& s, int32_t from) const
{
    return Q(*this).indexOf(ToLatin1CString(Q(s)), from);
}

// Searches backwards from the given position, where -1 means the last byte.
int32_t ZtByteArray::LastIndexOf(char c, int32_t from) const
{
    return Q(*this).lastIndexOf(c, from);
}

int32_t ZtByteArray::LastIndexOf(const char* text, int32_t from) const
{
    return Q(*this).lastIndexOf(text, from);
}

int32_t ZtByteArray::LastIndexOf(const ZtByteArray& a, int32_t from) const
{
    return Q(*this).lastIndexOf(Q(a), from);
}

int32_t ZtByteArray::LastIndexOf(const ZtString& s, int32_t from) const
{
    return Q(*this).lastIndexOf(ToLatin1CString(Q(s)), from);
}

signed char ZtByteArray::Contains(char c) const
{
    return Q(*this).contains(c);
}

signed char ZtByteArray::Contains(const char* text) const
{
    return Q(*this).contains(text);
}

signed char ZtByteArray::Contains(const ZtByteArray& a) const
{
    return Q(*this).contains(Q(a));
}

int32_t ZtByteArray::Count(char c) const
{
    return Q(*this).count(c);
}

// Overlapping matches count separately, so "aa" occurs twice in "aaa".
int32_t ZtByteArray::Count(const char* text) const
{
    return Q(*this).count(text);
}

int32_t ZtByteArray::Count(const ZtByteArray& a) const
{
    return Q(*this).count(Q(a));
}

// False for an empty array, which has no first byte.
signed char ZtByteArray::StartsWith(char c) const
{
    return Q(*this).startsWith(c);
}

signed char ZtByteArray::StartsWith(const char* text) const
{
    return Q(*this).startsWith(text);
}

signed char ZtByteArray::StartsWith(const ZtByteArray& a) const
{
    return Q(*this).startsWith(Q(a));
}

signed char ZtByteArray::EndsWith(char c) const
{
    return Q(*this).endsWith(c);
}

signed char ZtByteArray::EndsWith(const char* text) const
{
    return Q(*this).endsWith(text);
}

signed char ZtByteArray::EndsWith(const ZtByteArray& a) const
{
    return Q(*this).endsWith(Q(a));
}

// Changes this array and returns it, so calls can be chained; the += operators go through the
// Append overloads.
ZtByteArray& ZtByteArray::Append(const ZtByteArray& a)
{
    Q(*this).append(Q(a));
    return *this;
}

ZtByteArray& ZtByteArray::Append(char c)
{
    Q(*this).append(c);
    return *this;
}

ZtByteArray& ZtByteArray::Append(const char* text)
{
    Q(*this).append(text);
    return *this;
}

ZtByteArray& ZtByteArray::Append(const ZtString& s)
{
    Q(*this).append(ToLatin1CString(Q(s)));
    return *this;
}

ZtByteArray& ZtByteArray::operator+=(const ZtByteArray& a)
{
    return Append(a);
}

ZtByteArray& ZtByteArray::operator+=(char c)
{
    return Append(c);
}

ZtByteArray& ZtByteArray::operator+=(const char* text)
{
    return Append(text);
}

ZtByteArray& ZtByteArray::operator+=(const ZtString& s)
{
    return Append(s);
}

// The existing bytes move up to make room, so building a long text from the front costs more than
// appending.
ZtByteArray& ZtByteArray::Prepend(char c)
{
    Q(*this).prepend(c);
    return *this;
}

ZtByteArray& ZtByteArray::Prepend(const char* text)
{
    Q(*this).prepend(text);
    return *this;
}

ZtByteArray& ZtByteArray::Prepend(const ZtByteArray& a)
{
    Q(*this).prepend(Q(a));
    return *this;
}

ZtByteArray& ZtByteArray::Prepend(const ZtString& s)
{
    Q(*this).prepend(ToLatin1CString(Q(s)));
    return *this;
}

// A position past the end first extends the array up to that position.
ZtByteArray& ZtByteArray::Insert(int32_t position, char c)
{
    Q(*this).insert(position, c);
    return *this;
}

ZtByteArray& ZtByteArray::Insert(int32_t position, const char* text)
{
    // Null leaves the array as it is, even for a position past the end.
    if (text != nullptr)
        Q(*this).insert(position, text);
    return *this;
}

ZtByteArray& ZtByteArray::Insert(int32_t position, const ZtByteArray& a)
{
    Q(*this).insert(position, Q(a));
    return *this;
}

ZtByteArray& ZtByteArray::Insert(int32_t position, const ZtString& s)
{
    Q(*this).insert(position, ToLatin1CString(Q(s)));
    return *this;
}

// Stops at the end of the array: Remove(4, 10) on "abcdef" leaves "abcd". A position outside the
// array removes nothing.
ZtByteArray& ZtByteArray::Remove(int32_t position, int32_t n)
{
    Q(*this).remove(position, n);
    return *this;
}

// The two lengths may differ: replacing 2 bytes at position 1 of "abcdef" with "X" gives "aXdef".
// A null after acts as an empty text, so the bytes are just removed.
ZtByteArray& ZtByteArray::Replace(int32_t position, int32_t n, const char* after)
{
    Q(*this).replace(position, n, QByteArray(after));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(int32_t position, int32_t n, const ZtByteArray& after)
{
    Q(*this).replace(position, n, Q(after));
    return *this;
}

// Replaces each occurrence of the byte, and the array grows or shrinks with the length of after.
ZtByteArray& ZtByteArray::Replace(char before, const char* after)
{
    Q(*this).replace(before, QByteArray(after));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(char before, const ZtByteArray& after)
{
    Q(*this).replace(before, Q(after));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(char before, const ZtString& after)
{
    Q(*this).replace(before, ToLatin1CString(Q(after)));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(char before, char after)
{
    Q(*this).replace(before, after);
    return *this;
}

// Works from the front and doesn't search the inserted text again: "aa" to "b" turns "aaa" into
// "ba".
ZtByteArray& ZtByteArray::Replace(const char* before, const char* after)
{
    Q(*this).replace(QByteArray(before), QByteArray(after));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(const ZtByteArray& before, const ZtByteArray& after)
{
    Q(*this).replace(Q(before), Q(after));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(const ZtByteArray& before, const char* after)
{
    Q(*this).replace(Q(before), QByteArray(after));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(const char* before, const ZtByteArray& after)
{
    Q(*this).replace(QByteArray(before), Q(after));
    return *this;
}

// Only the searched text passes through the conversion; after is already bytes.
ZtByteArray& ZtByteArray::Replace(const ZtString& before, const char* after)
{
    Q(*this).replace(ToLatin1CString(Q(before)), QByteArray(after));
    return *this;
}

ZtByteArray& ZtByteArray::Replace(const ZtString& before, const ZtByteArray& after)
{
    Q(*this).replace(ToLatin1CString(Q(before)), Q(after));
    return *this;
}

ZtByteArray& ZtByteArray::MakeLower()
{
    QByteArray& a = Q(*this);
    // The converted copy is assigned back, which makes this the in-place counterpart of ToLower.
    a = a.toLower();
    return *this;
}

ZtByteArray& ZtByteArray::MakeUpper()
{
    QByteArray& a = Q(*this);
    a = a.toUpper();
    return *this;
}

// The cut comes after the part is taken: Left(4) of the bytes a b 0 c d is "ab", not four bytes.
// An n beyond the size takes the whole array before the cut.
ZtByteArray ZtByteArray::Left(int32_t n) const
{
    return ZtByteArrayAccess::Wrap(CutAtZero(Q(*this).left(n)));
}

// The part is cut at its own first 0, so Right(4) of a b 0 c d gives "b" and Right(2) gives "cd".
ZtByteArray ZtByteArray::Right(int32_t n) const
{
    return ZtByteArrayAccess::Wrap(CutAtZero(Q(*this).right(n)));
}

// An n of -1 runs to the end of the array. A 0 byte before position has no effect, since only the
// part is searched.
ZtByteArray ZtByteArray::Mid(int32_t position, int32_t n) const
{
    return ZtByteArrayAccess::Wrap(CutAtZero(Q(*this).mid(position, n)));
}

ZtByteArray ZtByteArray::ToLower() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).toLower());
}

ZtByteArray ZtByteArray::ToUpper() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).toUpper());
}

ZtByteArray ZtByteArray::Trimmed() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).trimmed());
}

// Trims both ends and turns each inner run of whitespace into one space: "  a \t b " becomes "a
// b".
ZtByteArray ZtByteArray::Simplified() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).simplified());
}

// Pads at the end: "abc" to width 5 with '.' gives "abc..". A longer array is returned whole
// unless truncate is set, when width 2 gives "ab".
ZtByteArray ZtByteArray::LeftJustified(int32_t width, char fill, signed char truncate) const
{
    return ZtByteArrayAccess::Wrap(Q(*this).leftJustified(width, fill, truncate != 0));
}

// Pads at the front, "..abc" for the same input, but truncation still keeps the first bytes.
ZtByteArray ZtByteArray::RightJustified(int32_t width, char fill, signed char truncate) const
{
    return ZtByteArrayAccess::Wrap(Q(*this).rightJustified(width, fill, truncate != 0));
}

// Every 3 bytes become 4 characters, so "abc" gives "YWJj".
ZtByteArray ZtByteArray::ParseToBase64() const
{
    return ZtByteArrayAccess::Wrap(Q(*this).toBase64());
}

ZtByteArray ZtByteArray::FromBase64(const ZtByteArray& base64)
{
    return ZtByteArrayAccess::Wrap(QByteArray::fromBase64(Q(base64)));
}

// The bytes are not copied: they must stay valid and unchanged while the result, or a copy sharing
// its data, is in use. No terminating 0 is added behind them.
ZtByteArray ZtByteArray::FromRawData(const char* data, int32_t size)
{
    if (data == nullptr)
        return ZtByteArray();
    return ZtByteArrayAccess::Wrap(QByteArray::fromRawData(data, size));
}

short ZtByteArray::ParseToShort(signed char* ok, int32_t base) const
{
    return SignedResult<short>(Q(*this), base, ok);
}

unsigned short ZtByteArray::ParseToUShort(signed char* ok, int32_t base) const
{
    return UnsignedResult<unsigned short>(Q(*this), base, ok);
}

// A failed parse also returns 0, so only ok tells it from the text "0".
int32_t ZtByteArray::ParseToInt(signed char* ok, int32_t base) const
{
    return SignedResult<int32_t>(Q(*this), base, ok);
}

uint32_t ZtByteArray::ParseToUInt(signed char* ok, int32_t base) const
{
    return UnsignedResult<uint32_t>(Q(*this), base, ok);
}

float ZtByteArray::ParseToFloat(signed char* ok) const
{
    bool parsed = false;
    double value = Q(*this).toDouble(&parsed);
    // Parsed as a double so that values a float can't hold are seen: "1e39" fails, because the
    // largest float is about 3.4e38. The test also rejects infinities.
    if (parsed && (value > std::numeric_limits<float>::max() || value < -std::numeric_limits<float>::max()))
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? static_cast<float>(value) : 0.0f;
}

double ZtByteArray::ParseToDouble(signed char* ok) const
{
    bool parsed = false;
    double value = Q(*this).toDouble(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

// Replaces the whole contents with the digits; 255 in base 16 gives "ff".
ZtByteArray& ZtByteArray::SetNum(int16_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtByteArray& ZtByteArray::SetNum(uint16_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtByteArray& ZtByteArray::SetNum(int32_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtByteArray& ZtByteArray::SetNum(uint32_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtByteArray& ZtByteArray::SetNum(Int64Win32 n, int32_t base)
{
    // The cast picks the signed 64-bit overload, whatever integer type Join returns.
    Q(*this).setNum(static_cast<qlonglong>(Join(n)), base);
    return *this;
}

ZtByteArray& ZtByteArray::SetNum(UInt64Win32 n, int32_t base)
{
    Q(*this).setNum(static_cast<qulonglong>(Join(n)), base);
    return *this;
}

ZtByteArray& ZtByteArray::SetNum(float n, char format, int32_t precision)
{
    // Widening keeps the float's rounding error, which shows at high precision: 0.1f with format
    // 'g' and precision 10 gives 0.1000000015.
    Q(*this).setNum(static_cast<double>(n), format, precision);
    return *this;
}

// Precision counts the digits after the point for 'e' and 'f', and the significant digits for 'g'.
ZtByteArray& ZtByteArray::SetNum(double n, char format, int32_t precision)
{
    Q(*this).setNum(n, format, precision);
    return *this;
}

ZtByteArray ZtByteArray::FromNumber(int32_t n, int32_t base)
{
    return ZtByteArrayAccess::Wrap(QByteArray::number(n, base));
}

ZtByteArray ZtByteArray::FromNumber(uint32_t n, int32_t base)
{
    return ZtByteArrayAccess::Wrap(QByteArray::number(n, base));
}

ZtByteArray ZtByteArray::FromNumber(Int64Win32 n, int32_t base)
{
    return ZtByteArrayAccess::Wrap(QByteArray::number(static_cast<qlonglong>(Join(n)), base));
}

ZtByteArray ZtByteArray::FromNumber(UInt64Win32 n, int32_t base)
{
    return ZtByteArrayAccess::Wrap(QByteArray::number(static_cast<qulonglong>(Join(n)), base));
}

ZtByteArray ZtByteArray::FromNumber(double n, char format, int32_t precision)
{
    return ZtByteArrayAccess::Wrap(QByteArray::number(n, format, precision));
}

// Compares all bytes, 0 bytes included. Characters outside Latin-1 don't survive the conversion,
// so different strings can compare alike.
signed char ZtByteArray::operator==(const ZtString& s) const
{
    return Q(*this) == Q(s).toLatin1();
}

signed char ZtByteArray::operator!=(const ZtString& s) const
{
    return Q(*this) != Q(s).toLatin1();
}

signed char ZtByteArray::operator<(const ZtString& s) const
{
    // The temporary from toLatin1 lives until the end of the full expression, so its pointer is
    // valid throughout the comparison.
    return CompareCStrings(Q(*this).constData(), Q(s).toLatin1().constData()) < 0;
}

signed char ZtByteArray::operator>(const ZtString& s) const
{
    return CompareCStrings(Q(*this).constData(), Q(s).toLatin1().constData()) > 0;
}

signed char ZtByteArray::operator<=(const ZtString& s) const
{
    return CompareCStrings(Q(*this).constData(), Q(s).toLatin1().constData()) <= 0;
}

signed char ZtByteArray::operator>=(const ZtString& s) const
{
    return CompareCStrings(Q(*this).constData(), Q(s).toLatin1().constData()) >= 0;
}

signed char operator==(const ZtByteArray& a, const ZtByteArray& b)
{
    return Q(a) == Q(b);
}

signed char operator!=(const ZtByteArray& a, const ZtByteArray& b)
{
    return Q(a) != Q(b);
}

// Ordering stops at the first 0 byte, while == looks at the full length: a 0 b and a 0 c are
// unequal, yet neither is less than the other.
signed char operator<(const ZtByteArray& a, const ZtByteArray& b)
{
    return CompareCStrings(Q(a).constData(), Q(b).constData()) < 0;
}

signed char operator<=(const ZtByteArray& a, const ZtByteArray& b)
{
    return CompareCStrings(Q(a).constData(), Q(b).constData()) <= 0;
}

signed char operator>(const ZtByteArray& a, const ZtByteArray& b)
{
    return CompareCStrings(Q(a).constData(), Q(b).constData()) > 0;
}

signed char operator>=(const ZtByteArray& a, const ZtByteArray& b)
{
    return CompareCStrings(Q(a).constData(), Q(b).constData()) >= 0;
}

// A null b equals an empty array. Otherwise this is a C string comparison, so the bytes a 0 b
// equal "a" here, unlike in the comparison of two arrays.
signed char operator==(const ZtByteArray& a, const char* b)
{
    return b ? std::strcmp(Q(a).constData(), b) == 0 : Q(a).isEmpty();
}

signed char operator!=(const ZtByteArray& a, const char* b)
{
    return !(a == b);
}

signed char operator<(const ZtByteArray& a, const char* b)
{
    return CompareCStrings(Q(a).constData(), b) < 0;
}

signed char operator<=(const ZtByteArray& a, const char* b)
{
    return CompareCStrings(Q(a).constData(), b) <= 0;
}

signed char operator>(const ZtByteArray& a, const char* b)
{
    return CompareCStrings(Q(a).constData(), b) > 0;
}

signed char operator>=(const ZtByteArray& a, const char* b)
{
    return CompareCStrings(Q(a).constData(), b) >= 0;
}

signed char operator==(const char* a, const ZtByteArray& b)
{
    // Swapping the operands reuses the rule for a null pointer.
    return b == a;
}

signed char operator!=(const char* a, const ZtByteArray& b)
{
    return !(b == a);
}

// The operands keep their order here, so a null a sorts before the array.
signed char operator<(const char* a, const ZtByteArray& b)
{
    return CompareCStrings(a, Q(b).constData()) < 0;
}

signed char operator<=(const char* a, const ZtByteArray& b)
{
    return CompareCStrings(a, Q(b).constData()) <= 0;
}

signed char operator>(const char* a, const ZtByteArray& b)
{
    return CompareCStrings(a, Q(b).constData()) > 0;
}

signed char operator>=(const char* a, const ZtByteArray& b)
{
    return CompareCStrings(a, Q(b).constData()) >= 0;
}

const ZtByteArray operator+(const ZtByteArray& a, const ZtByteArray& b)
{
    return ZtByteArrayAccess::Wrap(Q(a) + Q(b));
}

// A null b adds nothing, as it becomes an empty array.
const ZtByteArray operator+(const ZtByteArray& a, const char* b)
{
    return ZtByteArrayAccess::Wrap(Q(a) + QByteArray(b));
}

const ZtByteArray operator+(const ZtByteArray& a, char b)
{
    // The copy shares a's data until the append detaches it, so a itself doesn't change.
    QByteArray result(Q(a));
    result.append(b);
    return ZtByteArrayAccess::Wrap(result);
}

const ZtByteArray operator+(const char* a, const ZtByteArray& b)
{
    return ZtByteArrayAccess::Wrap(QByteArray(a) + Q(b));
}

const ZtByteArray operator+(char a, const ZtByteArray& b)
{
    // Starts from the right operand and puts the byte in front, which leaves b unchanged.
    QByteArray result(Q(b));
    result.prepend(a);
    return ZtByteArrayAccess::Wrap(result);
}
