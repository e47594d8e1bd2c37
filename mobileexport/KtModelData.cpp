/*
 * Keeps numbers as raw bytes under names in one map and rebuilds them by the type the getter asks
 * for, so that entries of different widths share one container.
 */
#include "mobileexport/KtModelData.h"

#include <cstring>

namespace {

template<typename T>
void storeModelValue(std::map<std::string, std::vector<char>>& values, const std::string& name, T value)
{
    std::vector<char> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    // No type is stored beside the bytes: setting a name again replaces its entry, even by one of
    // another width.
    values[name] = std::move(bytes);
}

// An entry shorter than the value (written by a narrower setter) reads as 0.
template<typename T> T loadModelValue(const std::map<std::string, std::vector<char>>& values, const std::string& name)
{
    const auto it = values.find(name);
    T value {};
    // The size is a minimum, not a match: getInt64 on a 4-byte entry gives 0, while getInt on an
    // 8-byte entry copies its first 4 bytes.
    if (it != values.end() && it->second.size() >= sizeof(T))
        std::memcpy(&value, it->second.data(), sizeof(T));
    return value;
}

} // namespace

void KtModelData::setInt(const std::string& name, std::int32_t value)
{
    storeModelValue(values, name, value);
}
void KtModelData::setInt64(const std::string& name, std::int64_t value)
{
    storeModelValue(values, name, value);
}
void KtModelData::setDouble(const std::string& name, double value)
{
    storeModelValue(values, name, value);
}

std::int32_t KtModelData::getInt(const std::string& name) const
{
    return loadModelValue<std::int32_t>(values, name);
}
std::int64_t KtModelData::getInt64(const std::string& name) const
{
    return loadModelValue<std::int64_t>(values, name);
}
double KtModelData::getDouble(const std::string& name) const
{
    return loadModelValue<double>(values, name);
}
