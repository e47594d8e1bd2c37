#pragma once

#include "photos/PortalPhotoRecord.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

class Photo;

// What the photo layer's worker asks of the photo portal. The program's portal is the process-wide
// client (Locr); tests give the layer one of their own.
class PhotoPortal {
public:
    virtual ~PhotoPortal() = default;
    // Appends the records of up to count photos of the box from the start-th on; false on failure.
    virtual bool queryPhotoRecords(double lonMin, double latMin, double lonMax, double latMax, int count, int start,
        std::vector<PortalPhotoRecord>& records)
        = 0;
    // Up to count visible photos of the box from the start-th on; empty on failure.
    virtual std::vector<std::shared_ptr<Photo>> queryPhotos(
        double lonMin, double latMin, double lonMax, double latMax, int count, int start)
        = 0;
    // The body of a GET of the path on the host (null: the portal's); empty when nothing came.
    virtual QByteArray downloadFile(const std::string& path, const std::string* host) = 0;
    // Bits of the size variants of base that exist (1 "_S.", 2 "_M.", 4 "_L.", 8 the original).
    virtual int availableSizes(const std::string& base, const std::string& extension, const std::string* host) = 0;

    // The process-wide client as a portal.
    static PhotoPortal* locr();
};
