#pragma once

#include "formats/BaseFormat.h"

#include <QByteArray>
#include <QStringList>

struct RGBAColor;

// KML files and KMZ archives. The set export writes the selected point objects and paths as one KML
// 2.0 document (UTF-8 with its declaration), or, for a name ending in "kmz", a zip archive holding the
// document as "doc.kml" and each picture as "files/<name>", the hrefs naming those entries. The import
// reads a KML document, or every document inside a KMZ archive, and makes text points of Point
// placemarks and line paths of LineStrings and LinearRings. Status codes: 10 nothing selected, 20 the
// file cannot be opened, 21 it cannot be read, 11 it holds no document, 22 writing failed (the old
// file is kept).
class KMLFormat : public BaseFormat {
public:
    // KMZ entries beyond this size are not read.
    static constexpr qint64 maxEntrySize = 64 * 1024 * 1024;

    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // Writes the whole document and appends the picture file of each IconStyle it writes to
    // iconFiles. With iconEntries each href is the archive entry "files/<name>" (a name unique in the
    // archive) and iconEntries gets it beside its file; without, the href is the picture file name.
    // Returns the number of selected objects; 0, with nothing written, when none is selected.
    int writeDocument(QByteArray& out, QStringList& iconFiles, QStringList* iconEntries = nullptr);
    static QByteArray kmlColor(const RGBAColor& color);
    static bool isKmzArchive(const QString& path);
    bool readDocument(const QString& file);

private:
    bool writeArchive(const QString& file);
    // Parses one document (the bytes of a KMZ entry, or an open file) and builds its objects: 21 not
    // well-formed, 11 empty.
    template<typename Document> int buildDocument(Document document);
};
