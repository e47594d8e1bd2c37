#pragma once

#include <QString>

// One entry of a product's language table.
struct ProductLanguage {
    QString name; // NAME, "Deutsch"
    quint16 id = 0; // INFO, a Windows language identifier such as 1031
    QString shortName; // SHORTNAME, "de"
};
