// Number formatting and parsing of ZtString, and the %1 arguments.

#include "ZtString/ZtString.h"

#include "ZtString/ZtStringImpl.h"

#include <QLocale>

#include <limits>

namespace {

// The text with the locale's digits and signs turned into those of the C locale, or false when it
// holds the locale's group separator.
bool LocaleToC(const QLocale& locale, const QString& text, QString& out)
{
    const QChar zero = locale.zeroDigit();
    const QChar minus = locale.negativeSign();
    const QChar plus = locale.positiveSign();
    const QChar group = locale.groupSeparator();
    out.resize(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c == group)
            return false;
        if (c.unicode() >= zero.unicode() && c.unicode() <= zero.unicode() + 9)
            c = QChar(u'0' + (c.unicode() - zero.unicode()));
        else if (c == minus)
            c = QLatin1Char('-');
        else if (c == plus)
            c = QLatin1Char('+');
        out[i] = c;
    }
    return true;
}

// An integer by the default locale's number format, then by the C locale; group separators are
// rejected in both. The value must lie in min..max.
bool ParseSigned(const QString& text, int base, int64_t min, int64_t max, int64_t& value)
{
    QString normalised;
    bool ok = false;
    if (LocaleToC(QLocale(), text, normalised)) {
        qlonglong v = normalised.toLongLong(&ok, base);
        if (ok && v >= min && v <= max) {
            value = v;
            return true;
        }
    }
    qlonglong v = text.toLongLong(&ok, base);
    if (ok && v >= min && v <= max) {
        value = v;
        return true;
    }
    return false;
}

bool ParseUnsigned(const QString& text, int base, uint64_t max, uint64_t& value)
{
    QString normalised;
    bool ok = false;
    if (LocaleToC(QLocale(), text, normalised)) {
        qulonglong v = normalised.toULongLong(&ok, base);
        if (ok && v <= max) {
            value = v;
            return true;
        }
    }
    qulonglong v = text.toULongLong(&ok, base);
    if (ok && v <= max) {
        value = v;
        return true;
    }
    return false;
}

template<typename T> T SignedResult(const QString& text, int base, signed char* ok)
{
    int64_t value = 0;
    bool parsed = ParseSigned(text, base, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value);
    if (ok)
        *ok = parsed;
    return parsed ? static_cast<T>(value) : 0;
}

template<typename T> T UnsignedResult(const QString& text, int base, signed char* ok)
{
    uint64_t value = 0;
    bool parsed = ParseUnsigned(text, base, std::numeric_limits<T>::max(), value);
    if (ok)
        *ok = parsed;
    return parsed ? static_cast<T>(value) : 0;
}

// The default locale with number options 0 (its group separators accepted).
QLocale DefaultLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

} // namespace

short ZtString::ParseToShort(signed char* ok, int32_t base) const
{
    return SignedResult<short>(Q(*this), base, ok);
}

unsigned short ZtString::ParseToUShort(signed char* ok, int32_t base) const
{
    return UnsignedResult<unsigned short>(Q(*this), base, ok);
}

int32_t ZtString::ParseToInt(signed char* ok, int32_t base) const
{
    return SignedResult<int32_t>(Q(*this), base, ok);
}

uint32_t ZtString::ParseToUInt(signed char* ok, int32_t base) const
{
    return UnsignedResult<uint32_t>(Q(*this), base, ok);
}

float ZtString::ParseToFloat(signed char* ok) const
{
    bool parsed = false;
    double value = DefaultLocale().toDouble(Q(*this), &parsed);
    if (parsed && (value > std::numeric_limits<float>::max() || value < -std::numeric_limits<float>::max()))
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? static_cast<float>(value) : 0.0f;
}

double ZtString::ParseToDouble(signed char* ok) const
{
    bool parsed = false;
    double value = DefaultLocale().toDouble(Q(*this), &parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

ZtString& ZtString::SetNum(int16_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtString& ZtString::SetNum(uint16_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtString& ZtString::SetNum(int32_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtString& ZtString::SetNum(uint32_t n, int32_t base)
{
    Q(*this).setNum(n, base);
    return *this;
}

ZtString& ZtString::SetNum(Int64Win32 n, int32_t base)
{
    Q(*this).setNum(static_cast<qlonglong>(Join(n)), base);
    return *this;
}

ZtString& ZtString::SetNum(UInt64Win32 n, int32_t base)
{
    Q(*this).setNum(static_cast<qulonglong>(Join(n)), base);
    return *this;
}

ZtString& ZtString::SetNum(float n, char format, int32_t precision)
{
    Q(*this).setNum(static_cast<double>(n), format, precision);
    return *this;
}

ZtString& ZtString::SetNum(double n, char format, int32_t precision)
{
    Q(*this).setNum(n, format, precision);
    return *this;
}

ZtString ZtString::FromNumber(int32_t n, int32_t base)
{
    return ZtStringAccess::Wrap(QString::number(n, base));
}

ZtString ZtString::FromNumber(uint32_t n, int32_t base)
{
    return ZtStringAccess::Wrap(QString::number(n, base));
}

ZtString ZtString::FromNumber(Int64Win32 n, int32_t base)
{
    return ZtStringAccess::Wrap(QString::number(static_cast<qlonglong>(Join(n)), base));
}

ZtString ZtString::FromNumber(UInt64Win32 n, int32_t base)
{
    return ZtStringAccess::Wrap(QString::number(static_cast<qulonglong>(Join(n)), base));
}

ZtString ZtString::FromNumber(double n, char format, int32_t precision)
{
    return ZtStringAccess::Wrap(QString::number(n, format, precision));
}

ZtString ZtString::Argument(int32_t a, int32_t fieldWidth, int32_t base, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(static_cast<qlonglong>(a), fieldWidth, base, Q(fill)));
}

ZtString ZtString::Argument(uint32_t a, int32_t fieldWidth, int32_t base, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(static_cast<qulonglong>(a), fieldWidth, base, Q(fill)));
}

ZtString ZtString::Argument(int16_t a, int32_t fieldWidth, int32_t base, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(static_cast<qlonglong>(a), fieldWidth, base, Q(fill)));
}

ZtString ZtString::Argument(uint16_t a, int32_t fieldWidth, int32_t base, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(static_cast<qulonglong>(a), fieldWidth, base, Q(fill)));
}

ZtString ZtString::Argument(Int64Win32 a, int32_t fieldWidth, int32_t base, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(static_cast<qlonglong>(Join(a)), fieldWidth, base, Q(fill)));
}

ZtString ZtString::Argument(UInt64Win32 a, int32_t fieldWidth, int32_t base, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(static_cast<qulonglong>(Join(a)), fieldWidth, base, Q(fill)));
}

ZtString ZtString::Argument(double a, int32_t fieldWidth, char format, int32_t precision, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(a, fieldWidth, format, precision, Q(fill)));
}

ZtString ZtString::Argument(unsigned char a, int32_t fieldWidth, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(QChar(QLatin1Char(static_cast<char>(a))), fieldWidth, Q(fill)));
}

ZtString ZtString::Argument(ZtChar a, int32_t fieldWidth, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(Q(a), fieldWidth, Q(fill)));
}

ZtString ZtString::Argument(const ZtString& a, int32_t fieldWidth, const ZtChar& fill) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(Q(a), fieldWidth, Q(fill)));
}

ZtString ZtString::Argument(const ZtString& a1, const ZtString& a2) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(Q(a1), Q(a2)));
}

ZtString ZtString::Argument(const ZtString& a1, const ZtString& a2, const ZtString& a3) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(Q(a1), Q(a2), Q(a3)));
}

ZtString ZtString::Argument(const ZtString& a1, const ZtString& a2, const ZtString& a3, const ZtString& a4) const
{
    return ZtStringAccess::Wrap(Q(*this).arg(Q(a1), Q(a2), Q(a3), Q(a4)));
}
