#pragma once

#include "formats/BaseFormat.h"

#include <QByteArray>
#include <QList>

class QIODevice;

// GPX 1.1 files: waypoints become text points, routes and tracks line paths; every path is written
// as a track, every point object as a waypoint. Files are written whole: a failed write keeps the
// old file (status 22). A rejected file leaves the project unchanged. Status codes as FormatFactory
// lists them.
class GPXFormat : public BaseFormat {
public:
    // The most bytes of a GPX file, read as a stream: about twice as much memory at most besides the
    // points (GPXStreamReader::maxPoints); a document the stream reading leaves to the DOM may hold
    // maxXmlDocumentBytes.
    static constexpr qint64 maxGpxStreamBytes = 256 << 20;

    bool exportObject(KtGeoObject* object, const QString& file) override;
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // The document of the objects (point objects first, then paths), as the writers lay it out.
    static QByteArray toText(const QList<KtGeoObject*>& objects);

private:
    // The reading through a DOM, for the documents the streaming reader leaves to it.
    bool importDocument(QIODevice& in);
    bool write(const QList<KtGeoObject*>& objects, const QString& file);
};
