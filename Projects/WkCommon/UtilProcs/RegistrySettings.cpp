/*
 * Turns a key path into a registry root and sub key, then reads or writes one double word there
 * while holding the object's lock. The first successful write also enters the object with the
 * process's timer, and the destructor takes it out again.
 */
#include "Projects/WkCommon/UtilProcs/RegistrySettings.h"

#include "platform/registry/Registry.h"

#include <string>

namespace {

// The registry interface takes std::string, so names and sub keys are converted here.
std::string ToUtf8(const ZtString& text)
{
    ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

RegistrySettings::RegistrySettings(const ZtString& applicationName, platform::Registry* registry)
    : OSTimerClient(1000, true)
    , m_applicationName(applicationName)
    , m_registry(registry != nullptr ? registry : &platform::Registry::instance())
{
}

RegistrySettings::~RegistrySettings()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The stored timer is used only while it is still the process's timer, so a timer replaced in
    // the meantime is not called through an old pointer.
    if (m_registered && m_timer != nullptr && OSTimer::GetProcessTimer() == m_timer)
        m_timer->Remove(this);
}

// The hive is passed as an int, which keeps the registry's enum out of the header.
// "HKLM,Software\X" gives the local machine and "Software\X"; "Display" gives the current user and
// "Display" below the application's key. Spaces are trimmed around the first part only.
bool RegistrySettings::ResolveKey(const ZtString& keyPath, int& hive, std::string& subKey) const
{
    if (keyPath.IsEmpty())
        return false;
    const int32_t comma = keyPath.IndexOf(ZtChar(','));
    const ZtString first = (comma < 0 ? keyPath : keyPath.Left(comma)).Trimmed();
    const ZtString second = comma < 0 ? ZtString("") : keyPath.Mid(comma + 1);
    if (first == "HKCR") {
        hive = static_cast<int>(platform::RegistryHive::ClassesRoot);
        subKey = ToUtf8(second);
    } else if (first == "HKLM") {
        hive = static_cast<int>(platform::RegistryHive::LocalMachine);
        subKey = ToUtf8(second);
    } else if (first == "HKCU") {
        hive = static_cast<int>(platform::RegistryHive::CurrentUser);
        subKey = ToUtf8(second);
    } else {
        hive = static_cast<int>(platform::RegistryHive::CurrentUser);
        subKey = ToUtf8(ZtString("Software\\Norvane\\") + m_applicationName + "\\" + first);
    }
    return true;
}

bool RegistrySettings::Read(const ZtString& keyPath, const ZtString& valueName, uint32_t& value, uint32_t defaultValue)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    int hive = 0;
    std::string subKey;
    if (!ResolveKey(keyPath, hive, subKey))
        return false;
    std::optional<uint32_t> stored
        = m_registry->readDWord(static_cast<platform::RegistryHive>(hive), subKey, ToUtf8(valueName));
    // A missing value yields the default together with false, so a caller can ignore the result
    // and still use value.
    value = stored ? *stored : defaultValue;
    return stored.has_value();
}

bool RegistrySettings::Write(const ZtString& keyPath, const ZtString& valueName, uint32_t value)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    int hive = 0;
    std::string subKey;
    if (!ResolveKey(keyPath, hive, subKey))
        return false;
    const bool written = m_registry->writeValue(static_cast<platform::RegistryHive>(hive), subKey, ToUtf8(valueName),
        platform::RegistryValue::fromDWord(value));
    // If there is no timer or Add refuses, m_registered stays false and the next successful write
    // tries again.
    if (written && !m_registered) {
        // Register once with the process's timer; a process without one is left alone.
        m_timer = OSTimer::GetProcessTimer();
        if (m_timer != nullptr && m_timer->Add(this))
            m_registered = true;
    }
    return written;
}
