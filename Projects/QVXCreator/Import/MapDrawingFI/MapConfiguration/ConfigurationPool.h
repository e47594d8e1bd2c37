#pragma once

#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// Typed configuration values under integer keys, in five pools by value type (Boolean, Int32,
// VoidPtr, String, Float64). A derived class gives the key range of every pool and the names of its
// keys; a pool whose last key is below its first is disabled. Every access is checked against the
// ranges: a wrong key is logged (code 0x10000080) with its name and the valid ranges, and reads of
// wrong or missing keys are also reported to the assertion handler. Nothing throws; writes answer
// false and leave the pool unchanged, reads answer false, 0, 0.0 or an empty text.
class ConfigurationPool {
public:
    // Positions in the range array.
    enum Range {
        kBooleanFirst = 0,
        kBooleanLast,
        kInt32First,
        kInt32Last,
        kVoidPtrFirst,
        kVoidPtrLast,
        kStringFirst,
        kStringLast,
        kFloat64First,
        kFloat64Last,
        kRangeCount
    };

    // The ten first and last keys in the order of Range.
    explicit ConfigurationPool(const int32_t ranges[kRangeCount]);
    ConfigurationPool(const ConfigurationPool& other);
    ConfigurationPool& operator=(const ConfigurationPool& other);
    virtual ~ConfigurationPool();

    // "NOT IMPLEMENTED"; derived classes name their keys.
    virtual ZtString GetKeyName(int32_t key) const;

    bool SetBooleanValue(int32_t key, bool value);
    bool SetInt32Value(int32_t key, int32_t value);
    bool SetStringValue(int32_t key, const ZtString& value);
    bool SetFloat64Value(int32_t key, double value);

    uint8_t GetBooleanValue(int32_t key) const;
    int32_t GetInt32Value(int32_t key) const;
    // found tells whether a value was stored.
    ZtString GetStringValue(int32_t key, bool& found) const;
    // A missing value is also reported to the assertion handler.
    ZtString GetStringValue(int32_t key) const;
    double GetFloat64Value(int32_t key, bool& found) const;

    bool IsBooleanKey(int32_t key) const { return InRange(key, kBooleanFirst); }
    bool IsInt32Key(int32_t key) const { return InRange(key, kInt32First); }
    bool IsVoidPtrKey(int32_t key) const { return InRange(key, kVoidPtrFirst); }
    bool IsStringKey(int32_t key) const { return InRange(key, kStringFirst); }
    bool IsFloat64Key(int32_t key) const { return InRange(key, kFloat64First); }
    // Whether the pool that starts at position first of the ranges is enabled.
    bool IsEnabled(Range first) const { return m_ranges[first] <= m_ranges[first + 1]; }
    int32_t GetRange(Range position) const { return m_ranges[position]; }
    bool HasBooleanValue(int32_t key) const;
    bool HasInt32Value(int32_t key) const;

    // True when every key of every enabled pool has a value; logs each missing key.
    bool CheckCompleteness() const;
    // Logs the range of every pool with the names of its first and last key.
    void PrintValidRanges() const;
    // "key ... is not a key in this pool." and the ranges: the key belongs to no pool that takes the
    // caller's kind of value.
    void ReportKeyNotInPool(int32_t key) const;

private:
    bool InRange(int32_t key, int32_t first) const { return m_ranges[first] <= key && key <= m_ranges[first + 1]; }
    // The message of an invalid key of a pool (format with %d and %s), then the ranges.
    void ReportInvalidKey(const char* format, int32_t key) const;

    WkMapExtL<int32_t, int32_t, int32_t, int32_t> m_int32Pool;
    WkMapExtL<int32_t, int32_t, uint8_t, uint8_t> m_booleanPool;
    WkMapExtL<int32_t, int32_t, void*, void*> m_voidPtrPool;
    WkMapExtL<int32_t, int32_t, ZtString, const ZtString&> m_stringPool;
    WkMapExtL<int32_t, int32_t, double, double> m_float64Pool;
    int32_t m_ranges[kRangeCount];
};
