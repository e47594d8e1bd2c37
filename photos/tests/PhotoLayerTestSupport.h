#pragma once

#include "photos/Photo.h"
#include "photos/PhotoPortal.h"

#include <QBuffer>
#include <QImage>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A portal for the photo layer's tests: every query of a box answers `pageRecords(start)` photos
// placed inside the box, with ids made of the box and the photo's number (so that the same box
// and number give the same id), and every thumbnail is a red JPEG. It counts what it is asked.
// Thread-safe: the layer's worker asks it.
class FakePhotoPortal : public PhotoPortal {
public:
    struct Query {
        double lonMin, latMin, lonMax, latMax;
        int count, start;
    };

    // Records of a page by its start; 100 on the first page, none after it unless set.
    std::function<int(int start)> pageRecords = [](int start) { return start == 0 ? 100 : 0; };
    std::string uploadTime = "2001-02-03 04:05:06";
    // The thumbnail served; a red JPEG when null.
    QImage thumbnail;
    // Every download answers nothing, as a failing image server does.
    std::atomic<bool> failDownloads { false };
    // The box's share (0 to 1) at which photo n lies, along x; the middle along y.
    std::function<double(int number)> place = [](int number) { return 0.25 + 0.5 * ((number * 37) % 100) / 100.0; };

    bool queryPhotoRecords(double lonMin, double latMin, double lonMax, double latMax, int count, int start,
        std::vector<PortalPhotoRecord>& records) override
    {
        const int n = record(Query { lonMin, latMin, lonMax, latMax, count, start });
        for (int i = 0; i < n; ++i)
            records.push_back(make(lonMin, latMin, lonMax, latMax, start + i));
        return true;
    }

    std::vector<std::shared_ptr<Photo>> queryPhotos(
        double lonMin, double latMin, double lonMax, double latMax, int count, int start) override
    {
        const int n = record(Query { lonMin, latMin, lonMax, latMax, count, start });
        std::vector<std::shared_ptr<Photo>> photos;
        for (int i = 0; i < n; ++i) {
            auto photo = std::make_shared<Photo>();
            photo->assign(make(lonMin, latMin, lonMax, latMax, start + i));
            photo->setHidden(false);
            photos.push_back(photo);
        }
        return photos;
    }

    QByteArray downloadFile(const std::string& path, const std::string*) override
    {
        std::lock_guard<std::mutex> guard(lock);
        downloads.push_back(path);
        if (failDownloads)
            return QByteArray();
        QImage image = thumbnail;
        if (image.isNull()) {
            image = QImage(120, 80, QImage::Format_RGB888);
            image.fill(QColor(230, 20, 20));
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 95);
        return bytes;
    }

    int availableSizes(const std::string&, const std::string&, const std::string*) override { return 2; }

    std::vector<Query> queries() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return asked;
    }
    std::vector<std::string> downloaded() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return downloads;
    }

    // The id of a photo: the box's corner and the number.
    static std::string idOf(double lonMin, double latMin, int number)
    {
        return "p" + std::to_string(static_cast<int>(lonMin * 1000)) + "_"
            + std::to_string(static_cast<int>(latMin * 1000)) + "_" + std::to_string(number);
    }

private:
    int record(const Query& query)
    {
        std::lock_guard<std::mutex> guard(lock);
        asked.push_back(query);
        return pageRecords(query.start);
    }

    PortalPhotoRecord make(double lonMin, double latMin, double lonMax, double latMax, int number) const
    {
        PortalPhotoRecord record;
        const double f = place(number);
        record.position = P2D(lonMin + (lonMax - lonMin) * f, latMin + (latMax - latMin) * 0.5);
        record.id = idOf(lonMin, latMin, number);
        record.title = "Photo " + std::to_string(number);
        record.uploadTime = uploadTime;
        record.serverPath = "/img/";
        record.fileExtension = "jpg";
        record.source = 1;
        return record;
    }

    mutable std::mutex lock;
    std::vector<Query> asked;
    std::vector<std::string> downloads;
};
