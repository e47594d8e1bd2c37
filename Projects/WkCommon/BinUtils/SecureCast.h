#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

// Checked narrowing: SecureCast<TARGET>(value) reports a value that TARGET cannot hold to the
// assertion handler and returns it converted all the same, by plain truncation to TARGET's low bits
// (a floating-point value is truncated toward zero). Callers that must keep a value inside a field
// clamp it themselves.
//
// Only the narrowing conversions the compiler uses are defined:
//   int32 -> uint16, int16, uint8, int8, uint32     int16 -> uint8, uint16
//   uint32 -> uint16, uint8, int8, int32            uint16 -> uint8, int16
//   int8 -> uint8                                   double -> int32

namespace SecureCastDetail {

constexpr int32_t kIntegerReportLine = 80;
constexpr int32_t kDoubleReportLine = 120;

template<class TARGET, class SOURCE> struct IsNarrowing : std::false_type {
};

#define WK_SECURE_CAST_INSTANCE(Source, Target)                                                                        \
    template<> struct IsNarrowing<Target, Source> : std::true_type {                                                   \
    };
WK_SECURE_CAST_INSTANCE(int32_t, uint16_t)
WK_SECURE_CAST_INSTANCE(int32_t, int16_t)
WK_SECURE_CAST_INSTANCE(int32_t, uint8_t)
WK_SECURE_CAST_INSTANCE(int32_t, int8_t)
WK_SECURE_CAST_INSTANCE(int16_t, uint8_t)
WK_SECURE_CAST_INSTANCE(uint32_t, uint16_t)
WK_SECURE_CAST_INSTANCE(uint32_t, uint8_t)
WK_SECURE_CAST_INSTANCE(uint32_t, int8_t)
WK_SECURE_CAST_INSTANCE(uint16_t, uint8_t)
WK_SECURE_CAST_INSTANCE(uint16_t, int16_t)
WK_SECURE_CAST_INSTANCE(int8_t, uint8_t)
WK_SECURE_CAST_INSTANCE(int16_t, uint16_t)
WK_SECURE_CAST_INSTANCE(int32_t, uint32_t)
WK_SECURE_CAST_INSTANCE(uint32_t, int32_t)
WK_SECURE_CAST_INSTANCE(double, int32_t)
#undef WK_SECURE_CAST_INSTANCE

} // namespace SecureCastDetail

template<class TARGET, class SOURCE> inline TARGET SecureCast(SOURCE value)
{
    static_assert(SecureCastDetail::IsNarrowing<TARGET, SOURCE>::value, "SecureCast: conversion not provided");
    if constexpr (std::is_floating_point<SOURCE>::value) {
        // NaN and values beyond the target's range have no truncated value; they give the target's
        // lowest value, as the processor's conversion does.
        if (!(value >= -2147483648.0 && value <= 2147483647.0)) {
            AssertionFailed("SecureCast", SecureCastDetail::kDoubleReportLine);
            return std::numeric_limits<TARGET>::min();
        }
        return static_cast<TARGET>(std::trunc(value));
    } else {
        // Every source and target here fits a 64-bit signed integer.
        const int64_t wide = static_cast<int64_t>(value);
        if (wide < static_cast<int64_t>(std::numeric_limits<TARGET>::min())
            || wide > static_cast<int64_t>(std::numeric_limits<TARGET>::max()))
            AssertionFailed("SecureCast", SecureCastDetail::kIntegerReportLine);
        return static_cast<TARGET>(static_cast<typename std::make_unsigned<TARGET>::type>(wide));
    }
}
