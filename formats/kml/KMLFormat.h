#pragma once

#include "formats/BaseFormat.h"

#include <QByteArray>
#include <QStringList>

class KmlElementTree;
class XmlSource;
struct XmlReadFailure;
struct RGBAColor;

// KML files and KMZ archives. The set export writes the selected point objects and paths as one KML
// 2.0 document (UTF-8 with its declaration), or, for a name ending in "kmz", a zip archive holding the
// document as "doc.kml" and each picture as "files/<name>", the hrefs naming those entries. The import
// reads a KML document, or every document inside a KMZ archive, and makes text points of Point
// placemarks and line paths of LineStrings and LinearRings. Status codes: 10 nothing selected, 20 the
// file cannot be opened, 21 it cannot be read (not well-formed, refused by the XML gate, larger than
// maxXmlDocumentBytes, more than maxPoints coordinates; the report says why), 11 it holds no
// document, 22 writing failed (the old file is kept).
class KMLFormat : public BaseFormat {
public:
    // KMZ entries beyond this size are not read.
    static constexpr qint64 maxEntrySize = 64 * 1024 * 1024;
    // The bytes of the documents of a KMZ together: as much as one KML may hold. An archive past it
    // is not read at all (an entry of one long name costs about ten times its size as its tree).
    static constexpr qint64 maxArchiveBytes = 64 * 1024 * 1024;
    // The coordinate tuples of one import, in all its documents: a line's point takes about 300
    // bytes once built, a line of 10^6 points about 580 MB with its drawing.
    static constexpr int maxPoints = 1000000;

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
    bool readArchive(const QString& file);
    // Parses one document into the tree, counting its coordinate tuples into tuples; failure says
    // why one did not parse.
    enum Parse { Parsed, NotParsed, TooManyPoints };
    Parse parseDocument(XmlSource& source, KmlElementTree& tree, qint64& tuples, XmlReadFailure& failure);
    // Builds the objects of a parsed tree: 0 or 11 (nothing to build).
    static int buildTree(const KmlElementTree& tree);
};
