#pragma once

#include "photos/PortalPhotoRecord.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class Photo;
class QDomDocument;
class QDomElement;

// The client of the photo portal, one per process: photos inside a geographic box, image files of
// the portal's image servers, which size variants of a photo exist, and uploads of the user's
// pictures. Plain HTTP to one portal host; replies to queries and uploads are XML. All 8-bit texts
// are Latin-1 in and out, so the bytes of a reply reach the photo fields unchanged.
//
// Error channel: lastError() (0 upload done, 1 upload file unreadable or empty, 2 no reply text, 3
// reply not well-formed or a record query not "ok", other codes from the portal's error element of
// a failed upload) and the results (empty vector, false, null). Queries set only 2 or 3.
//
// Thread-safe: the photo layer's worker and the GUI thread call it; `requestLock` makes each public
// request whole (authentication, the HTTP exchange, the error code) before the next one starts.
class Locr {
public:
    static constexpr const char* signaturePath = "api/get_api_signature.php";
    static constexpr const char* uploadPath = "api/post_photo_xml.php";
    static constexpr const char* queryPath = "api/get_photos_xml.php";

    // The process-wide client, on the host and port of the settings $VENTORA_LOCR_HOST and
    // $VENTORA_LOCR_PORT (the portal's own and 80 without them).
    static Locr* instance();
    // A client of its own for the host and port (tests, other portals).
    Locr(std::string host, int port);
    virtual ~Locr();
    Locr(const Locr&) = delete;
    Locr& operator=(const Locr&) = delete;

    void setClient(const std::string& name);
    // The password that authentication starts from; the portal dialog sets it when accepted.
    void setPassword(const std::string& password);
    std::string host() const { return portalHost; }
    int port() const { return portalPort; }

    // The photos in the box (new ones, made visible); empty on any failure. count and start page
    // through the portal's answer. A photo whose id is not 1 to 64 of [A-Za-z0-9_-] is skipped: the
    // id names files of the thumbnail cache.
    std::vector<std::unique_ptr<Photo>> queryPhotos(
        double lonMin, double latMin, double lonMax, double latMax, int count, int start);
    // The same photos as records appended to `records`; false (and none appended) on failure.
    bool queryPhotoRecords(double lonMin, double latMin, double lonMax, double latMax, int count, int start,
        std::vector<PortalPhotoRecord>& records);
    // The body of a GET of `path` on `host` (null or the portal host: the portal's connection) at
    // the client's port, with its size in `length`; null when the body is empty.
    std::unique_ptr<uint8_t[]> downloadFile(const std::string& path, int& length, const std::string* host = nullptr);
    // Bits of the size variants that answer 200: 1 base + "_S." + ext, 2 "_M.", 4 "_L.", 8 ".".
    int availableSizes(const std::string& base, const std::string& ext, const std::string* host = nullptr);
    // Uploads the file with its caption and position (privacy as the portal knows it); false with
    // lastError() set on any failure. A 0-byte file sends nothing.
    bool uploadPhoto(
        const std::string& caption, const std::string& filePath, double longitude, double latitude, int privacy);
    int lastError() const;

    // The content type of an upload by the path's extension (case-blind).
    static std::string mimeType(const std::string& filePath);
    // An id the portal may give a photo: 1 to 64 of [A-Za-z0-9_-].
    static bool isSafeId(const std::string& id);
    // Fills the record and the full-size picture's size (0 when not given) from one `photo` element
    // of a query reply; the record keeps its position when the element's is missing or out of range.
    static void readPhotoElement(const QDomElement& element, PortalPhotoRecord& record, int& width, int& height);

private:
    std::string httpGet(const std::string& path);
    std::string httpPost(const std::string& path, const std::string& headers, const QByteArray& body);
    std::vector<uint8_t> httpGetBytes(const std::string& host, int port, const std::string& path);
    bool urlExists(const std::string& host, int port, const std::string& path);
    void authenticate();
    std::string requestPhotoXml(double lonMin, double latMin, double lonMax, double latMax, int count, int start);
    // The reply as an XML document; false with error 2 for an empty reply, 3 for one that is not
    // well-formed.
    bool parseReply(const std::string& reply, QDomDocument& document);
    // The records of a query reply; false with the error set as the reply demands. `strict` makes a
    // status other than "ok" an error 3 (the record query).
    bool readReply(const std::string& reply, bool strict, std::vector<PortalPhotoRecord>& records,
        std::vector<std::pair<int, int>>* sizes);
    const std::string& hostOrPortal(const std::string* host) const;

    const std::string portalHost;
    const int portalPort;

    // Guards every member below; taken once by each public operation.
    mutable std::recursive_mutex requestLock;
    std::string userName;
    std::string password;
    std::string authToken;
    std::string apiSignature;
    std::string clientName;
    int error = 0;
};
