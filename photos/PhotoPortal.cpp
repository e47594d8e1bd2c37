/*
 * Adapts the process-wide Locr client to the PhotoPortal interface. Each call is forwarded to
 * Locr::instance(), and only results whose ownership or type differs are converted on the way.
 */
#include "photos/PhotoPortal.h"

#include "photos/Locr.h"
#include "photos/Photo.h"

namespace {

// The process-wide portal client as the photo layer's portal.
class PhotoPortalOfLocr : public PhotoPortal {
public:
    bool queryPhotoRecords(double lonMin, double latMin, double lonMax, double latMax, int count, int start,
        std::vector<PortalPhotoRecord>& records) override
    {
        return Locr::instance()->queryPhotoRecords(lonMin, latMin, lonMax, latMax, count, start, records);
    }

    std::vector<std::shared_ptr<Photo>> queryPhotos(
        double lonMin, double latMin, double lonMax, double latMax, int count, int start) override
    {
        std::vector<std::shared_ptr<Photo>> shared;
        // The client hands over sole ownership, but the layer shares photos between its threads,
        // so each pointer is moved into a shared one.
        for (std::unique_ptr<Photo>& photo :
            Locr::instance()->queryPhotos(lonMin, latMin, lonMax, latMax, count, start))
            shared.push_back(std::move(photo));
        return shared;
    }

    QByteArray downloadFile(const std::string& path, const std::string* host) override
    {
        int length = 0;
        const std::unique_ptr<uint8_t[]> bytes = Locr::instance()->downloadFile(path, length, host);
        if (!bytes || length <= 0)
            return QByteArray();
        // QByteArray copies the bytes, so the client's buffer can be freed on return.
        return QByteArray(reinterpret_cast<const char*>(bytes.get()), length);
    }

    int availableSizes(const std::string& base, const std::string& extension, const std::string* host) override
    {
        return Locr::instance()->availableSizes(base, extension, host);
    }
};

} // namespace

PhotoPortal* PhotoPortal::locr()
{
    // Built on the first call, which C++ makes thread-safe; callers must not delete it.
    static PhotoPortalOfLocr portal;
    return &portal;
}
