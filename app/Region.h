#pragma once

#include "app/Translation.h"

#include <QString>
#include <QVector>

// One region of a product: a folder that holds the data files of a part of the product's area,
// registered in the registry or found on a data medium. The program's own registry entry is a region
// too, with the identifier "Ventora".
struct Region {
    QString id; // registry sub-key, or line 3 of the medium's marker
    QString name; // NAME of the folder's Product.cfg, else the identifier
    QString folder; // without a trailing separator
    QVector<Translation> translations; // of the name, in file order
    bool available = false; // every update configuration list of the product opened here

    static const char* const ownEntryId; // "Ventora"
    bool isOwnEntry() const { return id == QLatin1String(ownEntryId); }
};

// A data file of the program known under a fixed virtual name, and a real file that serves it.
struct FileMapping {
    QString virtualName;
    QString realFile;

    bool operator==(const FileMapping& o) const { return virtualName == o.virtualName && realFile == o.realFile; }
};
