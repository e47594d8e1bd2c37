#include "app/config/ConfigManager.h"

const char* const ConfigManager::coordSystemKey = "COORD_SYSTEM";
const char* const ConfigManager::coordSubsystemKey = "COORD_SUBSYSTEM";

ConfigManager* ConfigManager::instance()
{
    static ConfigManager* manager = new ConfigManager;
    return manager;
}

QVariant ConfigManager::value(const QString& key, const QVariant& defaultValue) const
{
    return values.value(key, defaultValue);
}

void ConfigManager::setValue(const QString& key, const QVariant& value)
{
    values.insert(key, value);
    changed = true;
}

int ConfigManager::intValue(const QString& key, int defaultValue) const
{
    bool ok = false;
    const int v = values.value(key).toInt(&ok);
    return ok ? v : defaultValue;
}
