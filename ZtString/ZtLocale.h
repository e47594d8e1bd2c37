#pragma once

#include "ZtString/ZtChar.h"
#include "ZtString/ZtString.h"
#include "ZtString/ZtStringExport.h"

#include <cstdint>

struct ZtLocaleAccess;

// Locale-dependent number formatting and parsing, and the names of languages, countries, months
// and days. A locale is a value: the choice of locale data (a language and a country, or the
// machine's own) and its number options. Copies are independent.
//
// The library has one default locale data, process-wide: the machine's locale until the first
// SetDefault, then the data of the last SetDefault. It is what a default-constructed ZtLocale and
// ZtString::ParseToDouble and ParseToFloat use. SetDefault takes no lock: call it before other
// threads construct default locales or parse numbers.
class ZTSTRING_EXPORT ZtLocale {
public:
    // The numbering of the enumerations is QtCore's; values not named here are valid too.
    enum Language : int32_t {
        AnyLanguage = 0,
        C = 1,
        Bulgarian = 20,
        Croatian = 27,
        Czech = 28,
        Danish = 29,
        Dutch = 30,
        English = 31,
        Finnish = 36,
        French = 37,
        German = 42,
        Greek = 43,
        Hungarian = 50,
        Italian = 58,
        NorwegianBokmal = 85,
        Polish = 90,
        Portuguese = 91,
        Romanian = 95,
        Russian = 96,
        Slovak = 108,
        Slovenian = 109,
        Spanish = 111,
        Swedish = 114,
        Turkish = 125,
        Luxembourgish = 231
    };
    enum Country : int32_t {
        AnyCountry = 0,
        Austria = 14,
        Belgium = 21,
        Bulgaria = 33,
        Canada = 38,
        Croatia = 54,
        CzechRepublic = 57,
        Denmark = 58,
        Finland = 73,
        France = 74,
        Germany = 82,
        Greece = 85,
        Hungary = 98,
        Ireland = 104,
        Italy = 106,
        Liechtenstein = 123,
        Luxembourg = 125,
        Netherlands = 151,
        Norway = 161,
        Poland = 172,
        Portugal = 173,
        Romania = 177,
        Russia = 178,
        Slovakia = 191,
        Slovenia = 192,
        Spain = 197,
        Sweden = 205,
        Switzerland = 206,
        Turkey = 217,
        UnitedKingdom = 224,
        UnitedStates = 225
    };
    enum FormatType : int32_t { LongFormat = 0, ShortFormat = 1, NarrowFormat = 2 };
    // Or-ed together.
    enum NumberOptions : int32_t {
        DefaultNumberOptions = 0x00,
        OmitGroupSeparator = 0x01,
        RejectGroupSeparator = 0x02,
        OmitLeadingZeroInExponent = 0x04,
        RejectLeadingZeroInExponent = 0x08,
        IncludeTrailingZeroesAfterDot = 0x10,
        RejectTrailingZeroesAfterDot = 0x20
    };

    // The default locale data, number options 0.
    ZtLocale();
    // A name such as "de_DE"; a name that QtCore does not know gives the C locale.
    ZtLocale(const ZtString& name);
    ZtLocale(Language language, Country country);
    ZtLocale(const ZtLocale& other);
    ~ZtLocale();
    ZtLocale& operator=(const ZtLocale& other);

    // Equal when both use the same locale data; number options are not compared.
    signed char operator==(const ZtLocale& other) const;
    signed char operator!=(const ZtLocale& other) const;

    Language GetLanguage() const;
    Country GetCountry() const;
    // Such as "de_DE"; "C" for the C locale.
    ZtString GetName() const;

    // Parsing by this locale alone: its digits, signs and decimal point; its group separators are
    // accepted unless the number options reject them (base 10 only; other bases take no group
    // separators). ok (when not null) receives 1 or 0; a failure gives 0. The integer forms fail
    // for values outside their result type, ParseToFloat outside +-3.4028235e38. Base 0 takes the
    // C prefixes 0x and 0.
    short ParseToShort(const ZtString& text, signed char* ok = nullptr, int32_t base = 10) const;
    unsigned short ParseToUShort(const ZtString& text, signed char* ok = nullptr, int32_t base = 10) const;
    int32_t ParseToInt(const ZtString& text, signed char* ok = nullptr, int32_t base = 10) const;
    uint32_t ParseToUInt(const ZtString& text, signed char* ok = nullptr, int32_t base = 10) const;
    float ParseToFloat(const ZtString& text, signed char* ok = nullptr) const;
    double ParseToDouble(const ZtString& text, signed char* ok = nullptr) const;

    // Formatting by this locale and its number options. format is one of e, E, f, g, G; a float
    // is formatted as the double it widens to.
    ZtString ToString(Int64Win32 n) const;
    ZtString ToString(UInt64Win32 n) const;
    ZtString ToString(short n) const;
    ZtString ToString(unsigned short n) const;
    ZtString ToString(int32_t n) const;
    ZtString ToString(uint32_t n) const;
    ZtString ToString(double n, char format = 'g', int32_t precision = 6) const;
    ZtString ToString(float n, char format = 'g', int32_t precision = 6) const;

    ZtChar DecimalPoint() const;
    ZtChar GroupSeparator() const;
    ZtChar Percent() const;
    ZtChar ZeroDigit() const;
    ZtChar NegativeSign() const;
    ZtChar Exponential() const;

    // month 1 .. 12, day 1 (Monday) .. 7; an empty text outside those.
    ZtString MonthName(int32_t month, FormatType format = LongFormat) const;
    ZtString DayName(int32_t day, FormatType format = LongFormat) const;

    static ZtString LanguageToString(Language language);
    static ZtString CountryToString(Country country);

    // Makes the locale's data the default locale data; its number options are not taken over.
    static void SetDefault(const ZtLocale& locale);
    static ZtLocale c();
    // The machine's locale, whatever SetDefault chose.
    static ZtLocale System();

    void SetNumberOptions(NumberOptions options);

private:
    friend struct ZtLocaleAccess;
    // The implementation's locale (one pointer to its shared data).
    alignas(void*) unsigned char m_impl[sizeof(void*)];
};
