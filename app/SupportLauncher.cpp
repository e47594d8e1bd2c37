#include "app/SupportLauncher.h"

#include "app/SpecialFolders.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/KtUpdater.h"
#include "platform/runtime/ProgramStart.h"
#include "platform/runtime/SharedLibrary.h"

#include <cstdlib>

using platform::Registry;
using platform::RegistryHive;

namespace {

const char* const kToolKey = "SOFTWARE\\Kartello\\Support und Update";
constexpr size_t kSupportLauncherMaxValueData = 200; // bytes, with the terminating zero

QString fileInToolFolder(const char* variable, const char* defaultName)
{
    const QString folder = supportToolFolder();
    if (folder.isEmpty())
        return QString();
    const char* name = std::getenv(variable);
    return localFilePath(folder + QLatin1Char('/') + QString::fromUtf8(name && *name ? name : defaultName));
}

} // namespace

QString supportToolFolder()
{
    Registry& registry = Registry::instance();
    if (!registry.keyExists(RegistryHive::LocalMachine, kToolKey))
        return QString();
    QString result;
    for (const std::string& name : registry.valueNames(RegistryHive::LocalMachine, kToolKey)) {
        if (name != "INSTDIR")
            continue;
        const auto value = registry.readValue(RegistryHive::LocalMachine, kToolKey, name);
        if (!value || value->type != platform::RegistryValueType::String
            || value->text.size() + 1 > kSupportLauncherMaxValueData)
            continue;
        result = QString::fromStdString(value->text);
    }
    return result;
}

bool offerUpdate(const QString& productKeyPath)
{
    const QString path = fileInToolFolder("VENTORA_UPDATER_LIBRARY", "libKtUpdater.so");
    if (path.isEmpty())
        return false;
    platform::SharedLibrary library;
    if (!library.load(path.toStdString()))
        return false;
    auto check = reinterpret_cast<KtUpdaterCheckFunction>(library.symbol(KT_UPDATER_CHECK_SYMBOL));
    if (!check)
        return false;
    const QByteArray key = productKeyPath.toUtf8();
    return check(key.constData()) == 1;
}

void startSupportTool()
{
    const QString program = fileInToolFolder("VENTORA_SUPPORT_PROGRAM", "KartelloSystemInfo");
    if (!program.isEmpty())
        platform::startDetached(program.toStdString());
}
