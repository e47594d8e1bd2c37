#pragma once

#include <QMetaType>

#include <cstdint>

// The identifier of a geo object: a 64-bit value of a low and a high word. 0 means no object.
struct KtGUID {
    quint32 low = 0;
    quint32 high = 0;

    constexpr KtGUID() = default;
    constexpr KtGUID(quint32 low_, quint32 high_)
        : low(low_)
        , high(high_)
    {
    }

    static constexpr KtGUID fromUInt64(quint64 value)
    {
        return KtGUID(static_cast<quint32>(value & 0xffffffffu), static_cast<quint32>(value >> 32));
    }
    constexpr quint64 toUInt64() const { return (static_cast<quint64>(high) << 32) | low; }
    constexpr bool isNull() const { return low == 0 && high == 0; }

    constexpr bool operator==(const KtGUID& o) const { return low == o.low && high == o.high; }
    constexpr bool operator!=(const KtGUID& o) const { return !(*this == o); }
};

Q_DECLARE_METATYPE(KtGUID)
