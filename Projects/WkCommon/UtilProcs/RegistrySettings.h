#pragma once

#include "Projects/WkCommon/UtilProcs/OSTimer.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <mutex>

namespace platform {
class Registry;
}

// 32-bit settings of the map compiler in the registry. A key path has one or two comma-separated
// parts: "HKCR", "HKLM" or "HKCU" (exactly so) as the first part name a root and the second part its
// sub key; any other first part is a key below the application's own key
// "Software\Norvane\<application>\" of the current user (a second part is then ignored).
//
// One store serves the process; its accesses are serialised, so threads may share it.
class RegistrySettings : public OSTimerClient {
public:
    // registry: the store to work on, by default the process-wide one.
    explicit RegistrySettings(const ZtString& applicationName, platform::Registry* registry = nullptr);
    ~RegistrySettings() override;
    RegistrySettings(const RegistrySettings&) = delete;
    RegistrySettings& operator=(const RegistrySettings&) = delete;

    // True with the value when the key and a double-word value of that name exist; otherwise the
    // default is stored and the result is false. An empty key path leaves value unchanged.
    bool Read(const ZtString& keyPath, const ZtString& valueName, uint32_t& value, uint32_t defaultValue);
    // Writes the value as a double word, creating the key; true on success.
    bool Write(const ZtString& keyPath, const ZtString& valueName, uint32_t value);

    // The registry writes every change at once; the tick has nothing left to do.
    void OnTimer() override { }

    const ZtString& GetApplicationName() const { return m_applicationName; }
    bool IsRegistered() const { return m_registered; }

private:
    bool ResolveKey(const ZtString& keyPath, int& hive, std::string& subKey) const;

    ZtString m_applicationName;
    platform::Registry* m_registry;
    std::recursive_mutex m_lock;
    bool m_registered = false;
    OSTimer* m_timer = nullptr;
};
