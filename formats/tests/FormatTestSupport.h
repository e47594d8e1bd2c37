/*
 * Gives the format tests a scratch folder, helpers that fill the project with points and tracks,
 * and the import and export factories. Tests build objects or write raw bytes, run a factory on a
 * path from file(), then inspect the manager or the bytes read back.
 */
#pragma once

#include "formats/FormatFactory.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/tests/GeoTestSupport.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QStringList>

// Objects in the project, files in a scratch folder, and the two factories.
class FormatFixture : public GeoFixture {
protected:
    QString file(const QString& name) const { return QString::fromStdString(folder.path()) + "/" + name; }
    // Replaces an existing file. A failed open ends only this helper, so the test itself runs on
    // with the failure recorded.
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives the same empty result as an empty one.
    QByteArray get(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    POI* point(const QString& name, double lon, double lat)
    {
        auto* poi = new POI(1, 1);
        poi->setGeoPosition(P2D(lon, lat));
        manager->addObject(poi);
        poi->setName(name);
        return poi;
    }
    Path* track(const QString& name, std::initializer_list<P2D> geo)
    {
        auto* path = new Path(Path::lineType);
        manager->addObject(path);
        path->setName(name);
        for (const P2D& g : geo) {
            PathPoint p;
            p.setGeoPosition(g);
            // All track points share this height, so exports contain one unless a test changes it.
            p.setHeight(100.25);
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        return path;
    }
    QStringList names() const
    {
        QStringList result;
        for (KtGeoObject* object : manager->allObjects())
            result << object->name();
        return result;
    }
    FormatFactory* importer = FormatFactory::importInstance();
    FormatFactory* exporter = FormatFactory::exportInstance();
    TempFolder folder { "formats" };
};
