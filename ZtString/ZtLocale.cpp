/*
 * Parses and formats numbers and looks up names by a locale's rules, keeping a QLocale inside the
 * raw m_impl bytes of each ZtLocale. Every constructor has to build that QLocale before anything
 * reads it, and the destructor ends it by hand. Integers are parsed as 64-bit values and then
 * checked against the range of the requested type. Number options belong to the single object:
 * they are copied with it, but ignored in comparisons and stripped from the default locale.
 */
#include "ZtString/ZtLocale.h"

#include "ZtString/ZtStringImpl.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <new>
#include <utility>

// The QLocale is built in place in m_impl, so another size has to stop the build.
static_assert(sizeof(QLocale) == sizeof(void*), "ZtLocale holds exactly one QLocale");

// The enumerations pass through to QtCore unchanged.
namespace {
// Taking int lets enumerators of two unrelated enumerations be compared in a constant expression.
constexpr bool Same(int ours, int qt)
{
    return ours == qt;
}
} // namespace
// Samples spread over the list: the casts below rely on equal numbers, and an entry missing on one
// side would shift those after it.
static_assert(Same(ZtLocale::C, QLocale::C) && Same(ZtLocale::English, QLocale::English)
        && Same(ZtLocale::German, QLocale::German) && Same(ZtLocale::Luxembourgish, QLocale::Luxembourgish)
        && Same(ZtLocale::Swedish, QLocale::Swedish) && Same(ZtLocale::NorwegianBokmal, QLocale::NorwegianBokmal),
    "language numbering");
static_assert(Same(ZtLocale::AnyCountry, QLocale::AnyCountry) && Same(ZtLocale::Germany, QLocale::Germany)
        && Same(ZtLocale::UnitedStates, QLocale::UnitedStates) && Same(ZtLocale::Switzerland, QLocale::Switzerland)
        && Same(ZtLocale::Turkey, QLocale::Turkey) && Same(ZtLocale::Austria, QLocale::Austria),
    "country numbering");
static_assert(Same(ZtLocale::ShortFormat, QLocale::ShortFormat) && Same(ZtLocale::NarrowFormat, QLocale::NarrowFormat),
    "format numbering");
static_assert(Same(ZtLocale::RejectGroupSeparator, QLocale::RejectGroupSeparator)
        && Same(ZtLocale::RejectTrailingZeroesAfterDot, QLocale::RejectTrailingZeroesAfterDot),
    "number option numbering");

// Gathers the access to m_impl as a QLocale. Construct must have run on an object before Get is
// used on it.
struct ZtLocaleAccess {
    // std::launder is needed because a pointer to the byte array is not by itself a pointer to the
    // object created in it.
    static QLocale& Get(ZtLocale& l) { return *std::launder(reinterpret_cast<QLocale*>(l.m_impl)); }
    static const QLocale& Get(const ZtLocale& l) { return *std::launder(reinterpret_cast<const QLocale*>(l.m_impl)); }
    // For raw storage only: on an object that already holds a QLocale, the old one would be
    // overwritten without its destructor running.
    static void Construct(ZtLocale& l, QLocale q) { new (l.m_impl) QLocale(std::move(q)); }
    static ZtLocale Wrap(const QLocale& q)
    {
        ZtLocale result;
        // The default constructor has already built a QLocale, so this assigns. It replaces
        // everything, including the number options.
        Get(result) = q;
        return result;
    }
};

namespace {

inline const QLocale& L(const ZtLocale& l)
{
    return ZtLocaleAccess::Get(l);
}

// The locale's data with number options 0, for comparing data and for the default.
QLocale WithoutOptions(const QLocale& locale)
{
    // Works on a copy, so the caller's locale keeps its options.
    QLocale copy(locale);
    copy.setNumberOptions(QLocale::DefaultNumberOptions);
    return copy;
}

// A text in another base than 10: the locale's digits and signs become the C locale's; group
// separators are not taken. False when the text holds one.
bool ToCDigits(const QLocale& locale, const QString& text, QString& out)
{
    const QChar zero = locale.zeroDigit();
    // Each input unit gives exactly one output unit, so the size is known beforehand.
    out.resize(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        // On this early return, out is only partly converted and must not be used.
        if (c == locale.groupSeparator())
            return false;
        // Relies on the ten digits being consecutive: with zero digit U+0660, U+0663 becomes '3'.
        // Letters such as F pass through unchanged for the bases above 10.
        if (c.unicode() >= zero.unicode() && c.unicode() <= zero.unicode() + 9)
            c = QChar(u'0' + (c.unicode() - zero.unicode()));
        else if (c == locale.negativeSign())
            c = QLatin1Char('-');
        else if (c == locale.positiveSign())
            c = QLatin1Char('+');
        out[i] = c;
    }
    return true;
}

// Parses at 64 bits and narrows afterwards, so one routine serves each signed type. Failure of any
// kind gives 0, which only ok can tell from a parsed zero.
template<typename T> T ParseSigned(const QLocale& locale, const QString& text, int base, signed char* ok)
{
    // Stays false when ToCDigits rejects the text, which makes that a failure without a branch of
    // its own.
    bool parsed = false;
    qlonglong value = 0;
    // Only base 10 follows the locale's grouping and number options. Other bases use QString,
    // where base 0 takes the base from the prefix: "0x1F" gives 31.
    if (base == 10) {
        value = locale.toLongLong(text, &parsed);
    } else {
        QString digits;
        if (ToCDigits(locale, text, digits))
            value = digits.toLongLong(&parsed, base);
    }
    // The check must precede the cast, which would otherwise wrap: for short, "40000" parses but
    // exceeds 32767, so the result is 0 with ok 0.
    parsed = parsed && value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    if (ok)
        *ok = parsed ? 1 : 0;
    return parsed ? static_cast<T>(value) : 0;
}

template<typename T> T ParseUnsigned(const QLocale& locale, const QString& text, int base, signed char* ok)
{
    bool parsed = false;
    qulonglong value = 0;
    if (base == 10) {
        value = locale.toULongLong(text, &parsed);
    } else {
        QString digits;
        if (ToCDigits(locale, text, digits))
            value = digits.toULongLong(&parsed, base);
    }
    // The value is unsigned, so only the upper limit needs a test: for unsigned short, "70000"
    // exceeds 65535 and fails.
    parsed = parsed && value <= std::numeric_limits<T>::max();
    if (ok)
        *ok = parsed ? 1 : 0;
    return parsed ? static_cast<T>(value) : 0;
}

} // namespace

// Takes a snapshot of the current default; a later SetDefault does not change this object.
ZtLocale::ZtLocale()
{
    ZtLocaleAccess::Construct(*this, WithoutOptions(QLocale()));
}

// A name such as "de_CH" selects language and country; QLocale falls back to the C locale for a
// name it does not recognize.
ZtLocale::ZtLocale(const ZtString& name)
{
    ZtLocaleAccess::Construct(*this, QLocale(Q(name)));
}

// QLocale chooses the closest data it has, so GetLanguage and GetCountry can differ from the
// arguments.
ZtLocale::ZtLocale(Language language, Country country)
{
    ZtLocaleAccess::Construct(
        *this, QLocale(static_cast<QLocale::Language>(language), static_cast<QLocale::Country>(country)));
}

ZtLocale::ZtLocale(const ZtLocale& other)
{
    ZtLocaleAccess::Construct(*this, L(other));
}

ZtLocale::~ZtLocale()
{
    // m_impl is a plain byte array, so nothing else would release the QLocale's shared data.
    ZtLocaleAccess::Get(*this).~QLocale();
}

ZtLocale& ZtLocale::operator=(const ZtLocale& other)
{
    ZtLocaleAccess::Get(*this) = L(other);
    return *this;
}

// Two German locales that differ only in RejectGroupSeparator are equal here, although they can
// parse the same text differently.
signed char ZtLocale::operator==(const ZtLocale& other) const
{
    return WithoutOptions(L(*this)) == WithoutOptions(L(other)) ? 1 : 0;
}

signed char ZtLocale::operator!=(const ZtLocale& other) const
{
    return *this == other ? 0 : 1;
}

ZtLocale::Language ZtLocale::GetLanguage() const
{
    return static_cast<Language>(L(*this).language());
}

ZtLocale::Country ZtLocale::GetCountry() const
{
    return static_cast<Country>(L(*this).country());
}

ZtString ZtLocale::GetName() const
{
    return ZtStringAccess::Wrap(L(*this).name());
}

short ZtLocale::ParseToShort(const ZtString& text, signed char* ok, int32_t base) const
{
    return ParseSigned<short>(L(*this), Q(text), base, ok);
}

unsigned short ZtLocale::ParseToUShort(const ZtString& text, signed char* ok, int32_t base) const
{
    return ParseUnsigned<unsigned short>(L(*this), Q(text), base, ok);
}

int32_t ZtLocale::ParseToInt(const ZtString& text, signed char* ok, int32_t base) const
{
    return ParseSigned<int32_t>(L(*this), Q(text), base, ok);
}

uint32_t ZtLocale::ParseToUInt(const ZtString& text, signed char* ok, int32_t base) const
{
    return ParseUnsigned<uint32_t>(L(*this), Q(text), base, ok);
}

float ZtLocale::ParseToFloat(const ZtString& text, signed char* ok) const
{
    bool parsed = false;
    const double value = L(*this).toDouble(Q(text), &parsed);
    // "1e39" is a valid double but above the largest float, so it fails. Infinity and NaN fail
    // this test too, while a value too small for float is accepted and becomes 0.
    parsed = parsed && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
    if (ok)
        *ok = parsed ? 1 : 0;
    return parsed ? static_cast<float>(value) : 0.0f;
}

double ZtLocale::ParseToDouble(const ZtString& text, signed char* ok) const
{
    bool parsed = false;
    const double value = L(*this).toDouble(Q(text), &parsed);
    if (ok)
        *ok = parsed ? 1 : 0;
    return parsed ? value : 0.0;
}

ZtString ZtLocale::ToString(Int64Win32 n) const
{
    // The cast names the exact 64-bit overload of toString.
    return ZtStringAccess::Wrap(L(*this).toString(static_cast<qlonglong>(Join(n))));
}

ZtString ZtLocale::ToString(UInt64Win32 n) const
{
    return ZtStringAccess::Wrap(L(*this).toString(static_cast<qulonglong>(Join(n))));
}

ZtString ZtLocale::ToString(short n) const
{
    return ZtStringAccess::Wrap(L(*this).toString(n));
}

ZtString ZtLocale::ToString(unsigned short n) const
{
    return ZtStringAccess::Wrap(L(*this).toString(n));
}

ZtString ZtLocale::ToString(int32_t n) const
{
    return ZtStringAccess::Wrap(L(*this).toString(n));
}

ZtString ZtLocale::ToString(uint32_t n) const
{
    return ZtStringAccess::Wrap(L(*this).toString(n));
}

// With 'f', precision counts decimals; with 'g', significant digits. A German locale with default
// options writes 1234.5 with 'f' and 2 as "1.234,50".
ZtString ZtLocale::ToString(double n, char format, int32_t precision) const
{
    return ZtStringAccess::Wrap(L(*this).toString(n, format, precision));
}

// Widening is exact, so a high precision shows the float's rounding: 0.1f with 'g' and 10 gives
// 0.1000000015.
ZtString ZtLocale::ToString(float n, char format, int32_t precision) const
{
    return ToString(static_cast<double>(n), format, precision);
}

ZtChar ZtLocale::DecimalPoint() const
{
    return Z(L(*this).decimalPoint());
}

ZtChar ZtLocale::GroupSeparator() const
{
    return Z(L(*this).groupSeparator());
}

ZtChar ZtLocale::Percent() const
{
    return Z(L(*this).percent());
}

ZtChar ZtLocale::ZeroDigit() const
{
    return Z(L(*this).zeroDigit());
}

ZtChar ZtLocale::NegativeSign() const
{
    return Z(L(*this).negativeSign());
}

ZtChar ZtLocale::Exponential() const
{
    return Z(L(*this).exponential());
}

// Months run from 1 to 12; another number gives an empty name.
ZtString ZtLocale::MonthName(int32_t month, FormatType format) const
{
    return ZtStringAccess::Wrap(L(*this).monthName(month, static_cast<QLocale::FormatType>(format)));
}

// Days run from 1 for Monday to 7 for Sunday; another number gives an empty name.
ZtString ZtLocale::DayName(int32_t day, FormatType format) const
{
    return ZtStringAccess::Wrap(L(*this).dayName(day, static_cast<QLocale::FormatType>(format)));
}

// The name is English, whatever the current locale.
ZtString ZtLocale::LanguageToString(Language language)
{
    return ZtStringAccess::Wrap(QLocale::languageToString(static_cast<QLocale::Language>(language)));
}

ZtString ZtLocale::CountryToString(Country country)
{
    return ZtStringAccess::Wrap(QLocale::countryToString(static_cast<QLocale::Country>(country)));
}

// Acts on the whole process, including code that uses QLocale() directly; locales that already
// exist keep their data.
void ZtLocale::SetDefault(const ZtLocale& locale)
{
    QLocale::setDefault(WithoutOptions(L(locale)));
}

// Keeps the number options that QLocale::c() comes with, unlike the default constructor, which
// clears them.
ZtLocale ZtLocale::c()
{
    return ZtLocaleAccess::Wrap(QLocale::c());
}

ZtLocale ZtLocale::System()
{
    return ZtLocaleAccess::Wrap(QLocale::system());
}

// Replaces the whole set instead of adding to it, so options to be kept must be passed again.
void ZtLocale::SetNumberOptions(NumberOptions options)
{
    ZtLocaleAccess::Get(*this).setNumberOptions(QLocale::NumberOptions(static_cast<int>(options)));
}
