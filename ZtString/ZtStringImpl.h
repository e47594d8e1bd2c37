#pragma once

// Inside the library only: the Qt string and byte array that ZtString and ZtByteArray wrap, and
// the conversions at the boundary.

#include "ZtString/ZtByteArray.h"
#include "ZtString/ZtString.h"

#include <QByteArray>
#include <QChar>
#include <QLatin1String>
#include <QString>

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

static_assert(sizeof(QString) == sizeof(void*), "ZtString holds exactly one QString");
static_assert(sizeof(QByteArray) == sizeof(void*), "ZtByteArray holds exactly one QByteArray");
static_assert(sizeof(ZtChar) == sizeof(QChar), "ZtChar and QChar are both one UTF-16 unit");

struct ZtStringAccess {
    static QString& Get(ZtString& s) { return *std::launder(reinterpret_cast<QString*>(s.m_impl)); }
    static const QString& Get(const ZtString& s) { return *std::launder(reinterpret_cast<const QString*>(s.m_impl)); }
    static void Construct(ZtString& s, QString&& q) { new (s.m_impl) QString(std::move(q)); }
    static void Destroy(ZtString& s) { Get(s).~QString(); }
    static ZtString Wrap(QString q)
    {
        ZtString result;
        Get(result).swap(q);
        return result;
    }
};

struct ZtByteArrayAccess {
    static QByteArray& Get(ZtByteArray& a) { return *std::launder(reinterpret_cast<QByteArray*>(a.m_impl)); }
    static const QByteArray& Get(const ZtByteArray& a)
    {
        return *std::launder(reinterpret_cast<const QByteArray*>(a.m_impl));
    }
    static void Construct(ZtByteArray& a, QByteArray&& q) { new (a.m_impl) QByteArray(std::move(q)); }
    static void Destroy(ZtByteArray& a) { Get(a).~QByteArray(); }
    static ZtByteArray Wrap(QByteArray q)
    {
        ZtByteArray result;
        Get(result).swap(q);
        return result;
    }
};

inline QString& Q(ZtString& s)
{
    return ZtStringAccess::Get(s);
}
inline const QString& Q(const ZtString& s)
{
    return ZtStringAccess::Get(s);
}
inline QByteArray& Q(ZtByteArray& a)
{
    return ZtByteArrayAccess::Get(a);
}
inline const QByteArray& Q(const ZtByteArray& a)
{
    return ZtByteArrayAccess::Get(a);
}

inline QChar Q(ZtChar c)
{
    return QChar(c.Unicode());
}
inline ZtChar Z(QChar c)
{
    return ZtChar(static_cast<uint16_t>(c.unicode()));
}
inline const QChar* Q(const ZtChar* units)
{
    return reinterpret_cast<const QChar*>(units);
}

// A C string as Latin-1; null gives the null string.
inline QString FromLatin1Text(const char* latin1)
{
    return latin1 ? QString::fromLatin1(latin1) : QString();
}

// A byte array taken as Latin-1 up to its first 0 byte or its length.
inline QString FromLatin1CString(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    const void* zero = std::memchr(data, 0, static_cast<size_t>(bytes.size()));
    int size = zero ? static_cast<int>(static_cast<const char*>(zero) - data) : bytes.size();
    if (bytes.isNull())
        return QString();
    return QString::fromLatin1(data, size);
}

// A string's Latin-1 bytes up to the first 0 byte (units above 255 become a question mark).
inline QByteArray ToLatin1CString(const QString& s)
{
    QByteArray bytes = s.toLatin1();
    int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

inline int64_t Join(Int64Win32 n)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(n.high)) << 32) | n.low);
}
inline uint64_t Join(UInt64Win32 n)
{
    return (static_cast<uint64_t>(n.high) << 32) | n.low;
}

inline Qt::CaseSensitivity Q(ZtString::CaseSensitivity cs)
{
    return cs == ZtString::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
}
