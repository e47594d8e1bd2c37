#pragma once

// What the photo mapper's tests share: pictures dated by their EXIF original date, and a line of
// dated points to place them on.
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "photos/ExifData.h"
#include "photos/ExifWriter.h"
#include "testsupport/TempFolder.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

namespace phototest {

// The picture `name` in the folder, taken at `taken` (its EXIF original date), with a GPS latitude
// of 10 degrees when asked; an 8 x 8 grey JPEG ("plain.jpg" in the folder is its source).
inline QString timedPicture(const TempFolder& folder, const char* name, const QDateTime& taken, bool withGps = false)
{
    const QString plain = QString::fromStdString(folder.file("plain.jpg"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    image.save(plain, "JPEG");
    ExifData data;
    const QByteArray date = taken.toString("yyyy:MM:dd HH:mm:ss").toLatin1();
    TiffTag* tag = TiffTag::create(2, date.size() + 1, 0x9003);
    for (int i = 0; i < date.size(); ++i)
        tag->setByte(i, static_cast<uint8_t>(date[i]));
    data.add(ExifData::Exif, tag);
    if (withGps) {
        TiffTag* lat = TiffTag::create(5, 3, 2);
        lat->setRational(0, 10, 1);
        lat->setRational(1, 0, 1);
        lat->setRational(2, 0, 100);
        data.add(ExifData::Gps, lat);
    }
    const QString path = QString::fromStdString(folder.file(name));
    EXPECT_TRUE(
        ExifWriter().write(QFile::encodeName(plain).toStdString(), QFile::encodeName(path).toStdString(), data));
    return path;
}

// The line "Tour" of three points 100 s apart from `start`, going east at 0.01 degrees per point
// from 9 E, 49.6 N, added to the object list.
inline Path* timedLine(GeoObjectManager* manager, const QDateTime& start)
{
    auto* path = new Path(Path::lineType);
    path->setName("Tour");
    manager->addObject(path);
    for (int i = 0; i < 3; ++i) {
        PathPoint p;
        P2D map;
        CoordManager::instance()->geoToMap(P2D(9.0 + 0.01 * i, 49.6), map);
        p.setPosition(map);
        p.setGeoPosition(P2D(9.0 + 0.01 * i, 49.6));
        p.setDateTime(start.addSecs(100 * i));
        path->appendPoint(p, true);
    }
    path->updateGeometry(false);
    return path;
}

} // namespace phototest
