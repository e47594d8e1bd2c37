#pragma once

#include <QString>

namespace platform {
class Registry;
}

// Finds the installation of companion programs through the registry (HKEY_LOCAL_MACHINE).
class ExternalAppLocator {
public:
    // The registry read; the process-wide one unless a test installs another (null: back to it).
    static void useRegistry(platform::Registry* registry);

    // The default value of "SOFTWARE\TORVIK\CADENZO2_INSTALL" with "/" separators, at most 254
    // characters as the installer writes it; empty when the key or the value is missing.
    static QString cadenzoInstallFolder();
};
