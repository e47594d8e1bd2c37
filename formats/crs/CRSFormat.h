#pragma once

#include "formats/BaseFormat.h"

#include <QByteArray>
#include <QList>

class KtGeoObject;

// Course files ("crs"): the courses of a TrainingCenterDatabase version 1 document. The writer lays
// the file out line by line (UTF-8, LF), one course per selected path of at least two points, with
// times in UTC; a path without real times gets those of a 10 km/h walk from 2000-01-01 00:00 UTC.
// The reader is a tolerant scanner of plain start tags, so that course files of other programs
// read as long as their course, name and track point tags carry no attributes.
//
// Status codes: import 23 the name does not end in "crs", 20 the file does not open, 24 a malformed
// tag, a course without name before the next, or a file over 64 MiB, 10 no course; export 20 the
// file cannot be created, 22 writing failed (the old file kept). No object is added on failure.
class CRSFormat : public BaseFormat {
public:
    bool exportObjects(const QString& file) override;
    bool importFile(const QString& file) override;

    // The document of the objects' paths (other objects and paths of fewer than two points skipped).
    static QByteArray toText(const QList<KtGeoObject*>& objects);
};
