#include "app/config/ConfigManager.h"

const char* const ConfigManager::coordSystemKey = "COORD_SYSTEM";
const char* const ConfigManager::coordSubsystemKey = "COORD_SUBSYSTEM";
const char* const ConfigManager::signFontKey = "SIGNFONT";
const char* const ConfigManager::defaultSignFont = "DejaVu Sans";

namespace {

const RGBAColor red(1, 0, 0, 1);
const RGBAColor yellow(1, 1, 0, 1);
const RGBAColor magenta(1, 0, 1, 1);
const RGBAColor white(1, 1, 1, 1);
const RGBAColor black(0, 0, 0, 1);

} // namespace

ConfigManager::ConfigManager()
{
    // The defaults of new paths and signs as a new settings object has them.
    const struct {
        const char* key;
        RGBAColor color;
    } colorDefaults[] = {
        {"PATHCOLOR1", red},           {"PATHCOLOR2", yellow},          {"PATHCOLOR3", magenta},
        {"ROUTINGPATHCOLOR1", white},  {"ROUTINGPATHCOLOR2", white},    {"ROUTINGPATHCOLOR3", white},
        {"AREACOLOR", red},            {"AREAPOINTCOLOR", yellow},      {"AREAMARKERCOLOR", magenta},
        {"ANNOTATIONSCOLOR", black},   {"ANNOTATIONSBACKCOLOR", yellow},
        {"PICPOIBORDERCOLOR", black},  {"PICPOIARROWCOLOR", white},
        {"TEXTPOIBORDERCOLOR", black}, {"TEXTPOIARROWCOLOR", white},    {"TEXTPOITEXTCOLOR", black},
        {"TEXTPOIBACKCOLOR", yellow},  {"MARKERBORDERCOLOR", black},    {"MARKERBACKCOLOR", yellow},
    };
    for (const auto& d : colorDefaults)
        colors.insert(QString::fromLatin1(d.key), d.color);

    const struct {
        const char* key;
        double value;
    } numberDefaults[] = {
        {"PATHWIDTH", 1},      {"PATHALPHA", 1},      {"AREAPOINTSIZE", 1},    {"AREAALPHA", 0.5},
        {"ANNOTATIONSALPHA", 1}, {"ANNOTATIONSSIZE", 1},
        {"PICPOIALPHA", 1},    {"PICPOIDISTANCE", 1}, {"PICPOISIZE2D", 1},     {"PICPOISIZE3D", 1},
        {"TEXTPOIALPHA", 1},   {"TEXTPOIDISTANCE", 1}, {"TEXTPOISIZE2D", 1},   {"TEXTPOISIZE3D", 1},
        {"MARKERALPHA", 1},    {"MARKERSIZE", 1},
    };
    for (const auto& d : numberDefaults)
        values.insert(QString::fromLatin1(d.key), d.value);
    for (const char* key : {"PICPOIBORDER", "PICPOIARROW", "TEXTPOIBORDER", "TEXTPOIARROW", "MARKERBORDER", "MARKERTYPE"})
        values.insert(QString::fromLatin1(key), 0);
}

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

double ConfigManager::doubleValue(const QString& key, double defaultValue) const
{
    bool ok = false;
    const double v = values.value(key).toDouble(&ok);
    return ok ? v : defaultValue;
}

RGBAColor ConfigManager::colorValue(const QString& key, const RGBAColor& defaultValue) const
{
    return colors.value(key, defaultValue);
}

void ConfigManager::setColorValue(const QString& key, const RGBAColor& color)
{
    colors.insert(key, color);
    changed = true;
}
