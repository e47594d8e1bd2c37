/*
 * Keeps configuration values in one map per value type and guards the setters and getters with the
 * key ranges in m_ranges. A refused key runs through ReportInvalidKey, which asks the virtual
 * GetKeyName for a readable name and then prints the ranges that would have been accepted. The
 * presence queries and the completeness check look into the maps directly, so probing for an
 * absent value logs no invalid-key message. Values are written one key at a time, and
 * CheckCompleteness can then tell whether a key was left out.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationPool.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kConfigurationCode = 0x10000080;

// Passes the text as an argument, so a percent sign in it is not read as a format.
void Log(const char* text)
{
    GetLogger()->Print(kConfigurationCode, "%s", text);
}

} // namespace

// Copies the ranges, so the caller's array may be temporary. The bounds are not checked here; a
// last key below its first simply disables that pool.
ConfigurationPool::ConfigurationPool(const int32_t ranges[kRangeCount])
    : m_int32Pool(nullptr, 10, 17)
    , m_booleanPool(nullptr, 10, 17)
    , m_voidPtrPool(nullptr, 10, 17)
    , m_stringPool(nullptr, 10, 17)
    , m_float64Pool(nullptr, 10, 17)
{
    for (int32_t i = 0; i < kRangeCount; i++)
        m_ranges[i] = ranges[i];
}

// Lists the members by hand, as the assignment does; a new pool has to be added in both places or
// copies would lose its values.
ConfigurationPool::ConfigurationPool(const ConfigurationPool& other)
    : m_int32Pool(other.m_int32Pool)
    , m_booleanPool(other.m_booleanPool)
    , m_voidPtrPool(other.m_voidPtrPool)
    , m_stringPool(other.m_stringPool)
    , m_float64Pool(other.m_float64Pool)
{
    for (int32_t i = 0; i < kRangeCount; i++)
        m_ranges[i] = other.m_ranges[i];
}

ConfigurationPool& ConfigurationPool::operator=(const ConfigurationPool& other)
{
    m_int32Pool = other.m_int32Pool;
    m_booleanPool = other.m_booleanPool;
    m_voidPtrPool = other.m_voidPtrPool;
    m_stringPool = other.m_stringPool;
    m_float64Pool = other.m_float64Pool;
    for (int32_t i = 0; i < kRangeCount; i++)
        m_ranges[i] = other.m_ranges[i];
    return *this;
}

ConfigurationPool::~ConfigurationPool()
{
}

ZtString ConfigurationPool::GetKeyName(int32_t) const
{
    return ZtString("NOT IMPLEMENTED");
}

// The format must take the key as %d first and the name as %s second. The converted name is held
// in a local variable so that its characters stay alive during the print.
void ConfigurationPool::ReportInvalidKey(const char* format, int32_t key) const
{
    const ZtByteArray name = GetKeyName(key).ToLatin1();
    GetLogger()->Print(kConfigurationCode, format, key, name.GetConstData());
    PrintValidRanges();
}

void ConfigurationPool::ReportKeyNotInPool(int32_t key) const
{
    ReportInvalidKey("ConfigurationPool: key %d ('%s) is not a key in this pool.", key);
}

// Logs its own name before the message, because the message alone does not tell whether a read or
// a write was refused. The other setters follow the same pattern.
bool ConfigurationPool::SetBooleanValue(int32_t key, bool value)
{
    if (!IsBooleanKey(key)) {
        Log("ConfigurationPool::SetBooleanValue:");
        ReportInvalidKey("ConfigurationPool: key %d ('%s') is not a valid key for the boolean pool.", key);
        return false;
    }
    // Stored as 0 or 1. Setting the same key again replaces the earlier value.
    m_booleanPool[key] = value ? 1 : 0;
    return true;
}

bool ConfigurationPool::SetInt32Value(int32_t key, int32_t value)
{
    if (!IsInt32Key(key)) {
        Log("ConfigurationPool::SetInt32Value:");
        ReportInvalidKey("ConfigurationPool: key %d ('%s) is not a key for the int32 pool.", key);
        return false;
    }
    m_int32Pool[key] = value;
    return true;
}

bool ConfigurationPool::SetStringValue(int32_t key, const ZtString& value)
{
    if (!IsStringKey(key)) {
        Log("ConfigurationPool::SetStringValue:");
        ReportInvalidKey("ConfigurationPool: key %d ('%s') is not a key for the string pool.", key);
        return false;
    }
    m_stringPool[key] = value;
    return true;
}

bool ConfigurationPool::SetFloat64Value(int32_t key, double value)
{
    if (!IsFloat64Key(key)) {
        Log("ConfigurationPool::SetFloat64Value:");
        ReportInvalidKey("ConfigurationPool: key %d ('%s') is not a key for the float64 pool.", key);
        return false;
    }
    m_float64Pool[key] = value;
    return true;
}

// A wrong key and a missing value both end at the assertion and answer 0, which looks the same as
// a stored false. Callers that must tell them apart ask HasBooleanValue first.
uint8_t ConfigurationPool::GetBooleanValue(int32_t key) const
{
    uint8_t value = 0;
    if (!IsBooleanKey(key))
        ReportInvalidKey("ConfigurationPool: key %d ('%s') is not a valid key for the boolean pool.", key);
    else if (m_booleanPool.Lookup(key, value))
        return value;
    WK_ASSERTION_FAILED();
    return 0;
}

// Works like GetBooleanValue: 0 can be a stored value or the answer for a key without one.
int32_t ConfigurationPool::GetInt32Value(int32_t key) const
{
    int32_t value = 0;
    if (!IsInt32Key(key))
        ReportInvalidKey("ConfigurationPool: key %d ('%s) is not a key for the int32 pool.", key);
    else if (m_int32Pool.Lookup(key, value))
        return value;
    WK_ASSERTION_FAILED();
    return 0;
}

ZtString ConfigurationPool::GetStringValue(int32_t key, bool& found) const
{
    ZtString value;
    // Cleared before the range check, so the caller gets a defined answer on each path. Only found
    // separates a stored empty text from a missing one.
    found = false;
    if (!IsStringKey(key)) {
        ReportInvalidKey("ConfigurationPool: key %d ('%s') is not a key for the string pool.", key);
        return ZtString();
    }
    found = m_stringPool.Lookup(key, value);
    return found ? value : ZtString();
}

// Leaves lookup and logging to the other overload and adds the assertion; a wrong key is therefore
// both logged and asserted.
ZtString ConfigurationPool::GetStringValue(int32_t key) const
{
    bool found = false;
    const ZtString value = GetStringValue(key, found);
    if (!found)
        WK_ASSERTION_FAILED();
    return value;
}

// Neither a wrong key nor a missing value reaches the assertion handler here; the caller has to
// look at found.
double ConfigurationPool::GetFloat64Value(int32_t key, bool& found) const
{
    double value = 0.0;
    found = false;
    if (!IsFloat64Key(key)) {
        ReportInvalidKey("ConfigurationPool: key %d ('%s') is not a key for the float64 pool.", key);
        return 0.0;
    }
    found = m_float64Pool.Lookup(key, value);
    return found ? value : 0.0;
}

bool ConfigurationPool::HasBooleanValue(int32_t key) const
{
    uint8_t value = 0;
    return m_booleanPool.Lookup(key, value);
}

bool ConfigurationPool::HasInt32Value(int32_t key) const
{
    int32_t value = 0;
    return m_int32Pool.Lookup(key, value);
}

// Goes on after a missing key, so a single call logs the complete list of gaps.
bool ConfigurationPool::CheckCompleteness() const
{
    bool complete = true;
    auto check = [&](Range first, const char* format, auto has) {
        // Both bounds are included. A disabled pool, for example first 5 and last 4, runs through
        // no key and counts as complete.
        for (int32_t key = m_ranges[first]; key <= m_ranges[first + 1]; key++) {
            if (has(key))
                continue;
            const ZtByteArray name = GetKeyName(key).ToLatin1();
            GetLogger()->Print(kConfigurationCode, format, key, name.GetConstData());
            complete = false;
        }
    };
    check(kBooleanFirst, "Boolean key %d (%s) missing for full configuration.",
        [this](int32_t key) { return HasBooleanValue(key); });
    check(kInt32First, "Int32 key %d (%s) missing for full configuration.",
        [this](int32_t key) { return HasInt32Value(key); });
    check(kVoidPtrFirst, "VoidPtr key %d (%s) missing for full configuration.", [this](int32_t key) {
        void* value = nullptr;
        return m_voidPtrPool.Lookup(key, value);
    });
    check(kStringFirst, "String key %d (%s) missing for full configuration.", [this](int32_t key) {
        ZtString value;
        return m_stringPool.Lookup(key, value);
    });
    check(kFloat64First, "Float64 key %d (%s) missing for full configuration.", [this](int32_t key) {
        double value = 0.0;
        return m_float64Pool.Lookup(key, value);
    });
    return complete;
}

void ConfigurationPool::PrintValidRanges() const
{
    Log("  valid ranges:");
    // Only the position of the first key is listed; its last key follows directly in Range, hence
    // the + 1 below.
    const struct {
        Range first;
        const char* label;
    } pools[] = { { kBooleanFirst, "Boolean " }, { kInt32First, "Int32   " }, { kVoidPtrFirst, "VoidPtr " },
        { kStringFirst, "String  " }, { kFloat64First, "float64 " } };
    for (const auto& pool : pools) {
        // The bounds of a disabled pool are no usable keys, so their names are not asked for.
        if (!IsEnabled(pool.first)) {
            GetLogger()->Print(kConfigurationCode, "   o %s: pool disabled", pool.label);
            continue;
        }
        const int32_t first = m_ranges[pool.first];
        const int32_t last = m_ranges[pool.first + 1];
        const ZtByteArray firstName = GetKeyName(first).ToLatin1();
        const ZtByteArray lastName = GetKeyName(last).ToLatin1();
        GetLogger()->Print(kConfigurationCode, "   o %s: [%d, %d] (['%s','%s'])", pool.label, first, last,
            firstName.GetConstData(), lastName.GetConstData());
    }
}
