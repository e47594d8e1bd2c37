#pragma once

#include "platform/runtime/PedalisApi.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

class Path;
class PathPoint;
class POI;

// The records the program and the training program's library exchange. Each owns its texts and
// element storage and gives the library the C record (record()), whose text and list views point
// into that storage: valid while the object lives and is not changed.

// The identifier as an unsigned decimal number, most significant digit first; "0" for 0.
QString guidToDecimalText(std::uint64_t id);

// A library text; an empty text for a negative length, a null address or more than maxLength units.
QString textFromLibrary(const PD_Text& text, int maxLength = 1 << 20);

class CourseHeader {
public:
    // All six texts empty, the position (0, 0), the value at offset 56 zero; kind 2, -1 and the flag
    // 1 as the link hands them over; not visible.
    CourseHeader();
    CourseHeader(const CourseHeader&) = delete;
    CourseHeader& operator=(const CourseHeader&) = delete;

    // The header of a project path: its name, identifier, first point and visibility.
    static CourseHeader* fromPath(const Path& path);

    QString name;
    QString identifier;
    double x = 0;
    double y = 0;
    bool visible = false;

    const PD_CourseHeader* record();

private:
    QString emptyText;
    PD_CourseHeader rec {};
};

struct CoursePOI {
    QString name;
    QString remark;
    double x = 0;
    double y = 0;
    double height = -100000; // the point object has no height

    static CoursePOI fromPoi(const POI& poi);
};

// One course point: the fields of a path point.
class CoursePoint {
public:
    // Empty link text, no time, every value 0, no presence flag, not linked, bridge mode 0.
    CoursePoint();

    static CoursePoint fromPathPoint(const PathPoint& point);
    // The library's record; false for a time outside the range of dates.
    static CoursePoint fromRecord(const PD_CoursePoint& record);
    // The path point of it: the time when there is one, the geographic position (the map position
    // follows from it), marking code, values that are present and bridge mode; link data stay off.
    PathPoint toPathPoint() const;

    QString linkText;
    QDateTime time;
    PD_CoursePoint values {}; // the numbers; its linkText and time are set by record()

    PD_CoursePoint record() const;
};

// A course: made by the program from a project path, or read from the library's record.
class CourseData {
public:
    CourseData() = default;
    CourseData(const CourseData&) = delete;
    CourseData& operator=(const CourseData&) = delete;

    static CourseData* fromPath(const Path& path);
    // The library's record, its points checked: a list whose addresses do not make whole records or
    // that is longer than maxPoints gives false and no course.
    static bool fromRecord(const PD_CourseData& record, CourseData& course, std::size_t maxPoints = 10000000);

    bool isProjectPath = false;
    QString name;
    QString remark;
    std::uint64_t pathId = 0;
    std::vector<CoursePoint> points;

    // The record as a newly made one holds it (offsets 12 and 26 set), with this course's fields.
    PD_CourseData* record();

private:
    PD_CourseData rec {};
    std::vector<PD_CoursePoint> pointRecords;
};

// A copy of an overlay image record with its own pixels.
class OverlayImage {
public:
    OverlayImage() = default;
    OverlayImage(const OverlayImage& other) = default;
    OverlayImage& operator=(const OverlayImage& other) = default;

    // The library's record with a copy of its pixels; false, nothing copied, when the bytes per pixel
    // are not 3 or 4, the width or height is outside 1..maxSide, or the pixels are missing.
    static bool fromRecord(const PD_OverlayImage& record, OverlayImage& image, int maxSide = 8192);

    PD_OverlayImage layout {}; // its pixels address is not kept
    std::vector<std::uint8_t> pixels;
};
