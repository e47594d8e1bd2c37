#pragma once

#include "ZtString/ZtByteArray.h"
#include "ZtString/ZtChar.h"
#include "ZtString/ZtStringExport.h"
#include "ZtString/ZtWCharArray.h"

#include <cstdarg>
#include <cstdint>

class ZtStringArray;
struct ZtStringAccess;

// The string type of the map compiler: a sequence of UTF-16 code units with shared,
// reference-counted data (copies share it until one of them changes). Every char and const char*
// that an operation takes or gives is Latin-1; UTF-8, UTF-16, UCS-4 and the local 8-bit code page
// (Windows-1252) are reached only through the operations that name them.
//
// A default-constructed string is null; an empty string has length 0 but need not be null.
// Positions count UTF-16 units from 0; searches give -1 when nothing is found. Yes-or-no results
// are 1 or 0.
class ZTSTRING_EXPORT ZtString {
public:
    enum CaseSensitivity { CaseInsensitive = 0, CaseSensitive = 1 };
    enum SplitBehavior { KeepEmptyParts = 0, SkipEmptyParts = 1 };
    enum SectionFlag {
        SectionDefault = 0x00,
        SectionSkipEmpty = 0x01,
        SectionIncludeLeadingSep = 0x02,
        SectionIncludeTrailingSep = 0x04,
        SectionCaseInsensitiveSeps = 0x08
    };
    typedef int32_t SectionFlags; // SectionFlag values or-ed together
    enum NormalizationForm { NormalizationForm_D, NormalizationForm_C, NormalizationForm_KD, NormalizationForm_KC };

    // Construction, assignment, access.
    ZtString();
    ZtString(const ZtString& other);
    ZtString(ZtString&& other) noexcept;
    ZtString(const char* latin1);
    // The bytes up to the first 0 byte or the length, as Latin-1.
    ZtString(const ZtByteArray& latin1);
    ZtString(ZtChar c);
    ZtString(int32_t size, ZtChar fill);
    ZtString(const ZtChar* units, int32_t size);
    // The units up to the first 0 unit, copied as they are; null gives the null string.
    ZtString(const char16_t* utf16);
    ~ZtString();

    ZtString& operator=(const ZtString& other);
    ZtString& operator=(ZtString&& other) noexcept;
    ZtString& operator=(const char* latin1);
    ZtString& operator=(const ZtByteArray& latin1);
    ZtString& operator=(ZtChar c);
    ZtString& operator=(char latin1);

    int32_t GetSize() const;
    int32_t GetLength() const;
    int32_t GetCount() const;
    signed char IsEmpty() const;
    void Resize(int32_t size);
    void Truncate(int32_t position);
    void Chop(int32_t n);
    ZtString& Fill(ZtChar c, int32_t size = -1);
    void Reserve(int32_t size);
    void Squeeze();
    int32_t GetCapacity() const;
    void Detach();
    signed char IsDetached() const;
    void Clear();

    // The unit at index; an index outside 0 .. length - 1 is reported and gives the null character.
    ZtChar GetAt(int32_t index) const;
    ZtChar operator[](int32_t index) const;
    ZtChar operator[](uint32_t index) const;
    // Sets the unit at index, first extending the string with blanks up to index when it is
    // shorter. Gives 1; a negative index is reported and gives 0 without a change.
    signed char SetAt(int32_t index, const ZtChar& c);

    // The units, made unshared first; the const form only reads them.
    ZtChar* GetData();
    const ZtChar* GetData() const;
    const ZtChar* GetConstData() const;
    const ZtChar* GetUnicodeCharacters() const;
    // The units with a terminating 0 unit.
    const char16_t* ToUtf16() const;

    // Conversions. Latin-1 and ASCII turn every unit above 255 into a question mark.
    ZtByteArray ToAscii() const;
    ZtByteArray ToLatin1() const;
    ZtByteArray ToUtf8() const;
    ZtByteArray ToLocal8Bit() const;
    // Copies the units into buffer, without a terminator, and gives their number. A null buffer
    // is reported and gives 0.
    int32_t ToWCharArray(char16_t* buffer) const;
    ZtWCharArray ToWChar() const;

    // size -1: up to the first 0 byte or unit. A null pointer gives the null string.
    static ZtString FromAscii(const char* text, int32_t size = -1);
    static ZtString FromLatin1(const char* text, int32_t size = -1);
    static ZtString FromUtf8(const char* text, int32_t size = -1);
    static ZtString FromLocal8Bit(const char* text, int32_t size = -1);
    // The units are copied as they are: a byte-order mark stays an ordinary character.
    static ZtString FromUtf16(const char16_t* units, int32_t size = -1);
    static ZtString FromWCharArray(const char16_t* units, int32_t size = -1);
    // Code points above U+FFFF become surrogate pairs.
    static ZtString FromUcs4(const char32_t* ucs4, int32_t size = -1);
    // Refers to the caller's units without copying them; they must outlive the result and its
    // copies, unchanged.
    static ZtString FromRawData(const ZtChar* units, int32_t size);
    ZtString& SetUnicode(const ZtChar* units, int32_t size);
    ZtString& SetUtf16(const char16_t* units, int32_t size);

    // Search and comparison.
    int32_t IndexOf(ZtChar c, int32_t from = 0, CaseSensitivity cs = CaseSensitive) const;
    int32_t IndexOf(const ZtString& s, int32_t from = 0, CaseSensitivity cs = CaseSensitive) const;
    int32_t LastIndexOf(ZtChar c, int32_t from = -1, CaseSensitivity cs = CaseSensitive) const;
    int32_t LastIndexOf(const ZtString& s, int32_t from = -1, CaseSensitivity cs = CaseSensitive) const;
    signed char Contains(ZtChar c, CaseSensitivity cs = CaseSensitive) const;
    signed char Contains(const ZtString& s, CaseSensitivity cs = CaseSensitive) const;
    // Overlapping occurrences are counted.
    int32_t Count(ZtChar c, CaseSensitivity cs = CaseSensitive) const;
    int32_t Count(const ZtString& s, CaseSensitivity cs = CaseSensitive) const;
    signed char StartsWith(const char* latin1, CaseSensitivity cs = CaseSensitive) const;
    signed char StartsWith(const ZtChar& c, CaseSensitivity cs = CaseSensitive) const;
    signed char StartsWith(const ZtString& s, CaseSensitivity cs = CaseSensitive) const;
    signed char EndsWith(const char* latin1, CaseSensitivity cs = CaseSensitive) const;
    signed char EndsWith(const ZtChar& c, CaseSensitivity cs = CaseSensitive) const;
    signed char EndsWith(const ZtString& s, CaseSensitivity cs = CaseSensitive) const;

    // Negative, 0 or positive.
    int32_t Compare(const ZtString& other) const;
    int32_t Compare(const ZtString& other, CaseSensitivity cs) const;
    int32_t Compare(const char* latin1, CaseSensitivity cs) const;
    static int32_t Compare(const ZtString& a, const ZtString& b);
    static int32_t Compare(const ZtString& a, const ZtString& b, CaseSensitivity cs);
    static int32_t Compare(const ZtString& a, const char* b, CaseSensitivity cs);
    static int32_t Compare(const char* a, const ZtString& b, CaseSensitivity cs);
    int32_t LocaleAwareCompare(const ZtString& other) const;
    static int32_t LocaleAwareCompare(const ZtString& a, const ZtString& b);

    // Ordering by UTF-16 unit values. A byte array is compared with all its bytes as Latin-1.
    bool operator==(const ZtString& other) const;
    bool operator!=(const ZtString& other) const;
    bool operator<(const ZtString& other) const;
    bool operator>(const ZtString& other) const;
    bool operator<=(const ZtString& other) const;
    bool operator>=(const ZtString& other) const;
    bool operator==(const char* latin1) const;
    bool operator!=(const char* latin1) const;
    bool operator<(const char* latin1) const;
    bool operator>(const char* latin1) const;
    bool operator<=(const char* latin1) const;
    bool operator>=(const char* latin1) const;
    bool operator==(const ZtByteArray& latin1) const;
    bool operator!=(const ZtByteArray& latin1) const;
    bool operator<(const ZtByteArray& latin1) const;
    bool operator>(const ZtByteArray& latin1) const;
    bool operator<=(const ZtByteArray& latin1) const;
    bool operator>=(const ZtByteArray& latin1) const;

    // 1 when a leading surrogate (U+D800..U+DBFF) occurs.
    signed char ContainsSurrogatePair() const;

    // Modification.
    ZtString& Append(const ZtString& s);
    ZtString& Append(ZtChar c);
    ZtString& Append(const char* latin1);
    ZtString& Append(char* latin1);
    ZtString& Append(const ZtByteArray& latin1);
    ZtString& operator+=(const ZtString& s);
    ZtString& operator+=(ZtChar c);
    ZtString& operator+=(const char* latin1);
    ZtString& operator+=(const ZtByteArray& latin1);
    ZtString& operator+=(char latin1);
    ZtString& operator+=(ZtChar::SpecialCharacter c);
    ZtString& Prepend(const ZtString& s);
    ZtString& Prepend(ZtChar c);
    ZtString& Prepend(const char* latin1);
    ZtString& Prepend(const ZtByteArray& latin1);
    ZtString& Insert(int32_t position, const ZtString& s);
    ZtString& Insert(int32_t position, ZtChar c);
    ZtString& Insert(int32_t position, const char* latin1);
    ZtString& Insert(int32_t position, const ZtChar* units, int32_t n);
    ZtString& Remove(int32_t position, int32_t n);
    ZtString& Remove(ZtChar c, CaseSensitivity cs = CaseSensitive);
    ZtString& Remove(const ZtString& s, CaseSensitivity cs = CaseSensitive);
    ZtString& Replace(int32_t position, int32_t n, const ZtString& after);
    ZtString& Replace(int32_t position, int32_t n, ZtChar after);
    ZtString& Replace(int32_t position, int32_t n, const ZtChar* units, int32_t size);
    ZtString& Replace(ZtChar before, ZtChar after, CaseSensitivity cs = CaseSensitive);
    ZtString& Replace(ZtChar before, const ZtString& after, CaseSensitivity cs = CaseSensitive);
    ZtString& Replace(const ZtString& before, const ZtString& after, CaseSensitivity cs = CaseSensitive);
    ZtString& MakeLower();
    ZtString& MakeUpper();

    // Derived strings.
    ZtString Left(int32_t n) const;
    ZtString Right(int32_t n) const;
    // n -1: to the end.
    ZtString Mid(int32_t position, int32_t n = -1) const;
    ZtString Section(ZtChar separator, int32_t start, int32_t end = -1, SectionFlags flags = SectionDefault) const;
    ZtString Section(
        const ZtString& separator, int32_t start, int32_t end = -1, SectionFlags flags = SectionDefault) const;
    // A string longer than width is returned whole; the flag has no effect.
    ZtString LeftJustified(int32_t width, ZtChar fill = ZtChar(' '), signed char flag = 0) const;
    ZtString RightJustified(int32_t width, ZtChar fill = ZtChar(' '), signed char flag = 0) const;
    ZtString ToLower() const;
    ZtString ToUpper() const;
    ZtString Trimmed() const;
    ZtString Simplified() const;
    ZtString Normalized(NormalizationForm form) const;
    ZtString Normalized(NormalizationForm form, ZtChar::UnicodeVersion version) const;

    // Cuts the string at every unit equal to separator and adds the parts at the end of parts
    // (which is not emptied first), trimmed when trim is 1; with KeepEmptyParts n separators give
    // n + 1 parts, an empty string none. Gives the size of parts after the call.
    uint32_t Split(ZtChar separator, ZtStringArray& parts, SplitBehavior behaviour, signed char trim) const;

    // Formatting: replaces every occurrence of the lowest-numbered marker %1 .. %99 present.
    ZtString Argument(int32_t a, int32_t fieldWidth = 0, int32_t base = 10, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(uint32_t a, int32_t fieldWidth = 0, int32_t base = 10, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(int16_t a, int32_t fieldWidth = 0, int32_t base = 10, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(uint16_t a, int32_t fieldWidth = 0, int32_t base = 10, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(Int64Win32 a, int32_t fieldWidth = 0, int32_t base = 10, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(UInt64Win32 a, int32_t fieldWidth = 0, int32_t base = 10, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(double a, int32_t fieldWidth = 0, char format = 'g', int32_t precision = -1,
        const ZtChar& fill = ZtChar(' ')) const;
    // The byte as a Latin-1 character.
    ZtString Argument(unsigned char a, int32_t fieldWidth = 0, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(ZtChar a, int32_t fieldWidth = 0, const ZtChar& fill = ZtChar(' ')) const;
    ZtString Argument(const ZtString& a, int32_t fieldWidth = 0, const ZtChar& fill = ZtChar(' ')) const;
    // Replaces the markers in one pass: the lowest-numbered gets a1, the next a2 and so on.
    ZtString Argument(const ZtString& a1, const ZtString& a2) const;
    ZtString Argument(const ZtString& a1, const ZtString& a2, const ZtString& a3) const;
    ZtString Argument(const ZtString& a1, const ZtString& a2, const ZtString& a3, const ZtString& a4) const;

    // Replaces the whole string with the text formatted by C's printf conventions. The format is
    // Latin-1, numbers use the C locale, %s takes UTF-8 and %ls 0-terminated UTF-16 units
    // (char16_t), %c a Latin-1 byte and %lc a UTF-16 unit.
    ZtString& sprintf(const char* format, ...);
    ZtString& vsprintf(const char* format, va_list arguments);

    // Names: title-casing and character-equivalence groups.
    //
    // Turns a name written in capitals into the mixed case of German names: every word keeps its
    // initial and the rest of it becomes lower case (words are separated by blank ( - > / \ +), the
    // name ends before its first ";", particles such as " Der " and " Am " inside the name become
    // lower case and abbreviations such as "Ne " and "Atm " upper case. A string holding a unit
    // above U+00FF is left unchanged; a U+0000 unit ends the name.
    void IntelligentDownCase();
    // The equivalence group (0 punctuation and separators, 1 A ... 10 S, see the library's table)
    // of which c is a member: with group -1 the first group holding c, else group itself when it
    // holds c. -1 when c is in no such group; a group outside -1 .. 10 is reported and gives -1.
    static signed char HasEquivChar(ZtChar c, signed char group);
    // The representative of a group (' ' for 0, 'A' for 1, ... 'S' for 10); 0 for any other group.
    static char GetMainEquivChar(signed char group);

    // Numbers are written in the C locale.
    ZtString& SetNum(int16_t n, int32_t base = 10);
    ZtString& SetNum(uint16_t n, int32_t base = 10);
    ZtString& SetNum(int32_t n, int32_t base = 10);
    ZtString& SetNum(uint32_t n, int32_t base = 10);
    ZtString& SetNum(Int64Win32 n, int32_t base = 10);
    ZtString& SetNum(UInt64Win32 n, int32_t base = 10);
    ZtString& SetNum(float n, char format = 'g', int32_t precision = 6);
    ZtString& SetNum(double n, char format = 'g', int32_t precision = 6);
    static ZtString FromNumber(int32_t n, int32_t base = 10);
    static ZtString FromNumber(uint32_t n, int32_t base = 10);
    static ZtString FromNumber(Int64Win32 n, int32_t base = 10);
    static ZtString FromNumber(UInt64Win32 n, int32_t base = 10);
    static ZtString FromNumber(double n, char format = 'g', int32_t precision = 6);

    // Integers: base 0 takes the C prefixes 0x and 0. Read by the default locale's number format
    // and, when that fails, by the C locale; group separators are rejected. ok (when not null)
    // receives 1 or 0; a failure gives 0.
    short ParseToShort(signed char* ok = nullptr, int32_t base = 10) const;
    unsigned short ParseToUShort(signed char* ok = nullptr, int32_t base = 10) const;
    int32_t ParseToInt(signed char* ok = nullptr, int32_t base = 10) const;
    uint32_t ParseToUInt(signed char* ok = nullptr, int32_t base = 10) const;
    // Read by the default locale alone, its group separators accepted.
    float ParseToFloat(signed char* ok = nullptr) const;
    double ParseToDouble(signed char* ok = nullptr) const;

private:
    friend struct ZtStringAccess;
    // The implementation's string (one pointer to its shared data).
    alignas(void*) unsigned char m_impl[sizeof(void*)];
};

// The null string, constant for the life of the library.
extern ZTSTRING_EXPORT const ZtString NULLString;

// Comparisons with a Latin-1 text on the left.
ZTSTRING_EXPORT bool operator==(const char* latin1, const ZtString& s);
ZTSTRING_EXPORT bool operator!=(const char* latin1, const ZtString& s);
ZTSTRING_EXPORT bool operator<(const char* latin1, const ZtString& s);
ZTSTRING_EXPORT bool operator>(const char* latin1, const ZtString& s);
ZTSTRING_EXPORT bool operator<=(const char* latin1, const ZtString& s);
ZTSTRING_EXPORT bool operator>=(const char* latin1, const ZtString& s);

ZTSTRING_EXPORT const ZtString operator+(const ZtString& a, const ZtString& b);
ZTSTRING_EXPORT const ZtString operator+(const ZtString& a, ZtChar b);
ZTSTRING_EXPORT const ZtString operator+(ZtChar a, const ZtString& b);
ZTSTRING_EXPORT const ZtString operator+(const ZtString& a, const char* latin1);
ZTSTRING_EXPORT const ZtString operator+(const char* latin1, const ZtString& b);
ZTSTRING_EXPORT const ZtString operator+(const ZtString& a, char latin1);
ZTSTRING_EXPORT const ZtString operator+(char latin1, const ZtString& b);
ZTSTRING_EXPORT const ZtString operator+(const ZtString& a, const ZtByteArray& latin1);
ZTSTRING_EXPORT const ZtString operator+(const ZtByteArray& latin1, const ZtString& b);
