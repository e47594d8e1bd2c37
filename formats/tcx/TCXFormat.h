#pragma once

#include "formats/BaseFormat.h"
#include "formats/LeftOutNotes.h"

#include <QByteArray>
#include <QList>

#include <memory>

class KtGeoObject;
class Path;
class QDomElement;

// TrainingCenterDatabase files. The import reads version 1 and version 2 documents: each course, lap
// and transition becomes a line path, each course point a text point. The export writes the selected
// paths as the courses of a version 2 document (UTF-8), with synthetic times of a 10 km/h walk for a
// path whose points are not all timed. Status codes: 20 cannot open, 24 not well-formed, 23 not a
// TrainingCenterDatabase of either version, 10 nothing selected, 22 writing failed (the old file is
// kept).
class TCXFormat : public BaseFormat {
public:
    static const char* const namespaceV1;
    static const char* const namespaceV2;

    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // The version 2 document of the objects' paths (other objects are skipped).
    static QByteArray toText(const QList<KtGeoObject*>& objects);

    void readPosition(const QDomElement& position, QString& latitude, QString& longitude) const;
    void readHeartRateValue(const QDomElement& heartRate, QString& value) const;
    void readTrackpoints(const QDomElement& element, Path& path) const;
    void readCoursePoint(const QDomElement& coursePoint) const;
    void readCourse(const QDomElement& course) const;
    void readCourseV1(const QDomElement& course) const;
    void readLap(const QDomElement& lap, const QString& prefix) const;
    void readActivity(const QDomElement& activity, const QString& prefix) const;
    void readMultiSportSession(const QDomElement& session) const;
    void readVersion2(const QDomElement& root);
    void readVersion1(const QDomElement& root);
    void readFolder(const QDomElement& folder) const;

private:
    // Adds a path that got points; one without is dropped (told when the file gave it points).
    void addPath(std::unique_ptr<Path> path) const;

    bool version2 = false;
    // What the points of the path being read left out, and how many points the file gave it.
    mutable LeftOutNotes pathNotes;
    mutable int pathPoints = 0;
};
