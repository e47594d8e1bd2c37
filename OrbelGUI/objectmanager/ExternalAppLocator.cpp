/*
 * Looks up a companion program's install folder in the registry, through a replaceable registry
 * pointer that both functions share.
 */
#include "OrbelGUI/objectmanager/ExternalAppLocator.h"

#include "platform/registry/Registry.h"

namespace {

// Not owned here, so an installed registry must outlive the lookups.
platform::Registry* installedAppRegistry = nullptr;

} // namespace

void ExternalAppLocator::useRegistry(platform::Registry* registry)
{
    installedAppRegistry = registry;
}

QString ExternalAppLocator::cadenzoInstallFolder()
{
    // Chosen on each call, so useRegistry takes effect at the next lookup.
    platform::Registry& registry = installedAppRegistry ? *installedAppRegistry : platform::Registry::instance();
    const std::optional<std::string> folder
        = registry.readString(platform::RegistryHive::LocalMachine, "SOFTWARE\\TORVIK\\CADENZO2_INSTALL", "");
    if (!folder)
        return QString();
    // The program read the value into a buffer of 255 bytes.
    return QString::fromUtf8(folder->substr(0, 254).c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
}
