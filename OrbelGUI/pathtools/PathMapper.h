#pragma once

#include "OrbelGUI/pathtools/PicPositionWriter.h"
#include "photos/ExifData.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Path;

// One picture file of the photo mapper.
struct PicFileEntry {
    QDateTime time; // camera time taken as UTC
    QString path; // as the file dialog gave it
    QString name; // without folder
    std::unique_ptr<ExifData> exif; // as read when the file was added
    GpsCoordValue longitude; // E or W, I for none
    GpsCoordValue latitude; // N or S, I for none
    int segment = -1; // path point starting the segment mapped into; -1 unmapped
    float segmentOffset = 0.0f; // seconds from that point's time
};

// The picture files of the photo mapper, ordered by time (after sortByTime), and their placement on
// a path by time. Questions go through the prompt layer.
class PathMapper {
public:
    int count() const { return static_cast<int>(entries.size()); }
    const PicFileEntry& entry(int index) const { return entries[index]; }

    // False when the path is listed already; else reads the file's EXIF data, time and position.
    bool addFile(const QString& path);
    bool removeFile(const QString& path);
    void sortByTime();
    // Places every picture at its time (shifted by offset seconds, subtracted or added) on the path,
    // asking what to do with pictures outside the path's time span. Returns 0.
    int mapToPath(Path* path, uint32_t offset, bool subtract);
    int mapWholePath(Path* path) { return mapToPath(path, 0, true); }
    // Shifts all times so that picture pictureIndex gets the time of point pointIndex.
    void mapRelativeToPoint(Path* path, int pointIndex, int pictureIndex);
    void saveAll();
    void saveSelected(const std::vector<int>& rows);

    QString longitudeText(int index) const;
    QString latitudeText(int index) const;
    bool hasLongitude(int index) const { return entries[index].longitude.ref != 'I'; }
    bool hasLatitude(int index) const { return entries[index].latitude.ref != 'I'; }
    void setLongitude(int index, GpsCoordValue value) { entries[index].longitude = value; }
    void setLatitude(int index, GpsCoordValue value) { entries[index].latitude = value; }

    // The picture's time: EXIF original, digitized, IFD0 date, the file's modification time (UTC),
    // else 1990-01-01 01:01:01.
    static QDateTime readPicTime(const QString& path, const ExifData& exif);
    // Seconds since 1970 as unsigned 32 bits; an invalid time is the largest value.
    static uint32_t seconds(const QDateTime& time);
    // "D° M' S\"  L", or "-" for no coordinate.
    static QString formatDms(const GpsCoordValue& value);
    // Name and folder of a path split at its last '/'.
    static void splitFilePath(const QString& path, QString& folder, QString& name);

private:
    void save(const std::vector<int>& indexes);
    std::vector<PicFileEntry> entries;
};
