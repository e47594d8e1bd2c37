#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// The process-wide user settings: values under their keys, read from and written to the user
// settings file.
class ConfigManager {
public:
    // Id of the display coordinate system and its variant.
    static const char* const coordSystemKey;    // "COORD_SYSTEM"
    static const char* const coordSubsystemKey; // "COORD_SUBSYSTEM"

    static ConfigManager* instance();

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    int intValue(const QString& key, int defaultValue) const;

    int coordSystem() const { return intValue(coordSystemKey, 0); }
    void setCoordSystem(int id) { setValue(coordSystemKey, id); }
    int coordSubsystem() const { return intValue(coordSubsystemKey, 0); }
    void setCoordSubsystem(int variant) { setValue(coordSubsystemKey, variant); }

    bool isChanged() const { return changed; }
    void setChanged(bool value) { changed = value; }

private:
    ConfigManager() = default;

    QMap<QString, QVariant> values;
    bool changed = false;
};
