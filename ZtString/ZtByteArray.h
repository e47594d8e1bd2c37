#pragma once

#include "ZtString/ZtStringExport.h"

#include <cstdint>

class ZtString;
struct ZtByteArrayAccess;

// The library's 8-bit byte string, with shared, reference-counted data (copies share it until one
// of them changes) and a 0 byte after the last byte. Bytes are not interpreted except where an
// operation says so: case conversion, trimming and ZtString arguments treat them as Latin-1.
//
// A ZtString argument is first converted to Latin-1 (a question mark for units above 255); the
// operations that do not compare then use its bytes up to the first 0 byte.
class ZTSTRING_EXPORT ZtByteArray {
public:
    ZtByteArray();
    // The bytes up to the first 0 byte; null gives the null byte array.
    ZtByteArray(const char* text);
    ZtByteArray(const char* data, int32_t size);
    ZtByteArray(int32_t size, char fill);
    ZtByteArray(const ZtByteArray& other);
    ZtByteArray(ZtByteArray&& other) noexcept;
    ~ZtByteArray();

    ZtByteArray& operator=(const ZtByteArray& other);
    ZtByteArray& operator=(ZtByteArray&& other) noexcept;
    ZtByteArray& operator=(const char* text);

    int32_t GetSize() const;
    int32_t Length() const;
    int32_t Count() const;
    signed char IsEmpty() const;
    signed char IsNull() const;
    signed char IsDetached() const;
    void Resize(int32_t size);
    void Truncate(int32_t position);
    void Chop(int32_t n);
    void Reserve(int32_t size);
    void Squeeze();
    void Detach();
    void Clear();
    int32_t GetCapacity() const;
    ZtByteArray& Fill(char c, int32_t size = -1);

    const char* GetConstData() const;
    const char* ConstBegin() const;
    operator const char*() const;
    operator const void*() const;
    // The bytes, made unshared first; the const forms only read them.
    char* GetData();
    const char* GetData() const;
    char* Begin();
    const char* Begin() const;
    char* End();
    const char* End() const;
    const char* ConstEnd() const;

    // The byte at index; an index outside 0 .. length - 1 is reported and gives 0.
    char GetAt(int32_t index) const;
    char operator[](int32_t index) const;
    char operator[](uint32_t index) const;

    int32_t IndexOf(char c, int32_t from = 0) const;
    int32_t IndexOf(const char* text, int32_t from = 0) const;
    int32_t IndexOf(const ZtByteArray& a, int32_t from = 0) const;
    int32_t IndexOf(const ZtString& s, int32_t from = 0) const;
    int32_t LastIndexOf(char c, int32_t from = -1) const;
    int32_t LastIndexOf(const char* text, int32_t from = -1) const;
    int32_t LastIndexOf(const ZtByteArray& a, int32_t from = -1) const;
    int32_t LastIndexOf(const ZtString& s, int32_t from = -1) const;
    signed char Contains(char c) const;
    signed char Contains(const char* text) const;
    signed char Contains(const ZtByteArray& a) const;
    int32_t Count(char c) const;
    int32_t Count(const char* text) const;
    int32_t Count(const ZtByteArray& a) const;
    signed char StartsWith(char c) const;
    signed char StartsWith(const char* text) const;
    signed char StartsWith(const ZtByteArray& a) const;
    signed char EndsWith(char c) const;
    signed char EndsWith(const char* text) const;
    signed char EndsWith(const ZtByteArray& a) const;

    ZtByteArray& Append(const ZtByteArray& a);
    ZtByteArray& Append(char c);
    ZtByteArray& Append(const char* text);
    ZtByteArray& Append(const ZtString& s);
    ZtByteArray& operator+=(const ZtByteArray& a);
    ZtByteArray& operator+=(char c);
    ZtByteArray& operator+=(const char* text);
    ZtByteArray& operator+=(const ZtString& s);
    ZtByteArray& Prepend(char c);
    ZtByteArray& Prepend(const char* text);
    ZtByteArray& Prepend(const ZtByteArray& a);
    ZtByteArray& Prepend(const ZtString& s);
    ZtByteArray& Insert(int32_t position, char c);
    ZtByteArray& Insert(int32_t position, const char* text);
    ZtByteArray& Insert(int32_t position, const ZtByteArray& a);
    ZtByteArray& Insert(int32_t position, const ZtString& s);
    ZtByteArray& Remove(int32_t position, int32_t n);
    ZtByteArray& Replace(int32_t position, int32_t n, const char* after);
    ZtByteArray& Replace(int32_t position, int32_t n, const ZtByteArray& after);
    ZtByteArray& Replace(char before, const char* after);
    ZtByteArray& Replace(char before, const ZtByteArray& after);
    ZtByteArray& Replace(char before, const ZtString& after);
    ZtByteArray& Replace(char before, char after);
    ZtByteArray& Replace(const char* before, const char* after);
    ZtByteArray& Replace(const ZtByteArray& before, const ZtByteArray& after);
    ZtByteArray& Replace(const ZtByteArray& before, const char* after);
    ZtByteArray& Replace(const char* before, const ZtByteArray& after);
    ZtByteArray& Replace(const ZtString& before, const char* after);
    ZtByteArray& Replace(const ZtString& before, const ZtByteArray& after);
    ZtByteArray& MakeLower();
    ZtByteArray& MakeUpper();

    // The part is taken by length and then cut before its first 0 byte.
    ZtByteArray Left(int32_t n) const;
    ZtByteArray Right(int32_t n) const;
    ZtByteArray Mid(int32_t position, int32_t n = -1) const;
    ZtByteArray ToLower() const;
    ZtByteArray ToUpper() const;
    ZtByteArray Trimmed() const;
    ZtByteArray Simplified() const;
    ZtByteArray LeftJustified(int32_t width, char fill = ' ', signed char truncate = 0) const;
    ZtByteArray RightJustified(int32_t width, char fill = ' ', signed char truncate = 0) const;

    ZtByteArray ParseToBase64() const;
    static ZtByteArray FromBase64(const ZtByteArray& base64);
    // Refers to the caller's bytes without copying them; they must outlive the result and its
    // copies, unchanged.
    static ZtByteArray FromRawData(const char* data, int32_t size);

    // Numbers are read and written in the C locale. ok (when not null) receives 1 or 0; a failure
    // gives 0.
    short ParseToShort(signed char* ok = nullptr, int32_t base = 10) const;
    unsigned short ParseToUShort(signed char* ok = nullptr, int32_t base = 10) const;
    int32_t ParseToInt(signed char* ok = nullptr, int32_t base = 10) const;
    uint32_t ParseToUInt(signed char* ok = nullptr, int32_t base = 10) const;
    float ParseToFloat(signed char* ok = nullptr) const;
    double ParseToDouble(signed char* ok = nullptr) const;
    ZtByteArray& SetNum(int16_t n, int32_t base = 10);
    ZtByteArray& SetNum(uint16_t n, int32_t base = 10);
    ZtByteArray& SetNum(int32_t n, int32_t base = 10);
    ZtByteArray& SetNum(uint32_t n, int32_t base = 10);
    ZtByteArray& SetNum(Int64Win32 n, int32_t base = 10);
    ZtByteArray& SetNum(UInt64Win32 n, int32_t base = 10);
    ZtByteArray& SetNum(float n, char format = 'g', int32_t precision = 6);
    ZtByteArray& SetNum(double n, char format = 'g', int32_t precision = 6);
    static ZtByteArray FromNumber(int32_t n, int32_t base = 10);
    static ZtByteArray FromNumber(uint32_t n, int32_t base = 10);
    static ZtByteArray FromNumber(Int64Win32 n, int32_t base = 10);
    static ZtByteArray FromNumber(UInt64Win32 n, int32_t base = 10);
    static ZtByteArray FromNumber(double n, char format = 'g', int32_t precision = 6);

    // == and != compare the length and all bytes with the string's Latin-1 bytes; the orderings
    // compare both as C strings.
    signed char operator==(const ZtString& s) const;
    signed char operator!=(const ZtString& s) const;
    signed char operator<(const ZtString& s) const;
    signed char operator>(const ZtString& s) const;
    signed char operator<=(const ZtString& s) const;
    signed char operator>=(const ZtString& s) const;

private:
    friend struct ZtByteArrayAccess;
    // The implementation's byte array (one pointer to its shared data).
    alignas(void*) unsigned char m_impl[sizeof(void*)];
};

// == and != of two byte arrays compare lengths and all bytes; with a C string they compare the
// contents as a C string (a null pointer equals exactly the byte arrays of length 0). The
// orderings compare both operands as C strings, byte by byte unsigned; a null pointer sorts first.
ZTSTRING_EXPORT signed char operator==(const ZtByteArray& a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator!=(const ZtByteArray& a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator<(const ZtByteArray& a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator<=(const ZtByteArray& a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator>(const ZtByteArray& a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator>=(const ZtByteArray& a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator==(const ZtByteArray& a, const char* b);
ZTSTRING_EXPORT signed char operator!=(const ZtByteArray& a, const char* b);
ZTSTRING_EXPORT signed char operator<(const ZtByteArray& a, const char* b);
ZTSTRING_EXPORT signed char operator<=(const ZtByteArray& a, const char* b);
ZTSTRING_EXPORT signed char operator>(const ZtByteArray& a, const char* b);
ZTSTRING_EXPORT signed char operator>=(const ZtByteArray& a, const char* b);
ZTSTRING_EXPORT signed char operator==(const char* a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator!=(const char* a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator<(const char* a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator<=(const char* a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator>(const char* a, const ZtByteArray& b);
ZTSTRING_EXPORT signed char operator>=(const char* a, const ZtByteArray& b);

ZTSTRING_EXPORT const ZtByteArray operator+(const ZtByteArray& a, const ZtByteArray& b);
ZTSTRING_EXPORT const ZtByteArray operator+(const ZtByteArray& a, const char* b);
ZTSTRING_EXPORT const ZtByteArray operator+(const ZtByteArray& a, char b);
ZTSTRING_EXPORT const ZtByteArray operator+(const char* a, const ZtByteArray& b);
ZTSTRING_EXPORT const ZtByteArray operator+(char a, const ZtByteArray& b);
