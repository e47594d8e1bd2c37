#pragma once

#include <QString>

// A text in one language, by its Windows language identifier (1031 German, 1033 English, ...).
struct Translation {
    quint16 languageId = 0;
    QString text;

    bool operator==(const Translation& o) const { return languageId == o.languageId && text == o.text; }
};
