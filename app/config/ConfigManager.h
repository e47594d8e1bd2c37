#pragma once

#include "geometry/meshes/RGBAColor.h"

#include <QMap>
#include <QString>
#include <QVariant>

// The process-wide user settings: values under their keys, read from and written to the user
// settings file. The defaults of new signs and paths start with the values a new settings object has.
class ConfigManager {
public:
    // Id of the display coordinate system and its variant.
    static const char* const coordSystemKey;    // "COORD_SYSTEM"
    static const char* const coordSubsystemKey; // "COORD_SUBSYSTEM"
    // The font of the sign texts: a font name that fontconfig resolves, or a font file.
    static const char* const signFontKey;       // "SIGNFONT"
    static const char* const defaultSignFont;   // "DejaVu Sans"

    static ConfigManager* instance();

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    int intValue(const QString& key, int defaultValue) const;
    double doubleValue(const QString& key, double defaultValue) const;
    // A colour setting; the default when the key holds no colour.
    RGBAColor colorValue(const QString& key, const RGBAColor& defaultValue = RGBAColor()) const;
    void setColorValue(const QString& key, const RGBAColor& color);

    int coordSystem() const { return intValue(coordSystemKey, 0); }
    void setCoordSystem(int id) { setValue(coordSystemKey, id); }
    int coordSubsystem() const { return intValue(coordSubsystemKey, 0); }
    void setCoordSubsystem(int variant) { setValue(coordSubsystemKey, variant); }
    QString signFont() const { return value(signFontKey, QString::fromLatin1(defaultSignFont)).toString(); }

    bool isChanged() const { return changed; }
    void setChanged(bool value) { changed = value; }

private:
    ConfigManager();

    QMap<QString, QVariant> values;
    QMap<QString, RGBAColor> colors;
    bool changed = false;
};
