/*
 * Talks to the photo portal over HTTP and turns its XML replies into photo records, Photo objects
 * and error codes. A query builds a GET path, and its reply passes through parseReply, readReply
 * and readPhotoElement on the way to the caller; an upload authenticates first, posts a multipart
 * body and reads just the status of the reply. The helpers that fetch a body turn a status other
 * than 200 into an empty result, so HTTP failures show up as missing text or bytes. Public
 * requests hold requestLock from start to end, and the private ones touch the session members
 * without locking, so they need a caller that holds it.
 */
#include "photos/Locr.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/xml/XmlNesting.h"
#include "mapdata/blob/MD5.h"
#include "photos/LocrHttp.h"
#include "photos/Photo.h"

#include <QDomDocument>
#include <QFile>

#include <cstdlib>
#include <cstring>

namespace {

// The portal's own host when $VENTORA_LOCR_HOST does not name another.
const char* const locrDefaultHost = "www.locr.example";

// Doubles in queries: "%g" with 6 significant digits, in the C locale whatever the program's.
std::string locrNumber(double value)
{
    // 13.377704 goes out as 13.3777, and very small values take the exponent form: 0.00001 becomes
    // 1e-05.
    return QByteArray::number(value, 'g', 6).toStdString();
}

// A query value percent-encoded (RFC 3986, unreserved characters kept), so that a caption holding
// "&privacy=0" stays a caption.
std::string locrEncoded(const std::string& value)
{
    // Bytes above 127 are encoded one by one, so the caller's character set shows in the result: a
    // u umlaut is %FC from Latin-1 text and %C3%BC from UTF-8.
    return QByteArray::fromStdString(value).toPercentEncoding().toStdString();
}

std::string locrMd5Hex(const std::string& text)
{
    MD5 md5;
    md5.update(text.data(), text.size());
    return md5.hexDigest();
}

// Characters outside Latin-1, which a character reference in the XML can still produce, do not
// survive this conversion.
std::string locrLatin1(const QString& text)
{
    return text.toLatin1().toStdString();
}

// The first two dashes are multipart syntax, not part of the boundary: uploadPhoto writes the
// whole text into the body but names it in the header from the third character on.
const char* const locrDelimiter = "------------AaB03fsdkjfsdkeSDEFFSSWEx";

} // namespace

Locr* Locr::instance()
{
    // Built on the first call, which C++ makes thread-safe; later changes of the two environment
    // variables have no effect.
    static Locr client(
        [] {
            const char* host = std::getenv("VENTORA_LOCR_HOST");
            return std::string(host && *host ? host : locrDefaultHost);
        }(),
        [] {
            const char* port = std::getenv("VENTORA_LOCR_PORT");
            // atoi gives 0 for text that is no number, so "abc" and "70000" both end as port 80,
            // while "8080" is taken.
            const int value = port ? std::atoi(port) : 0;
            return value > 0 && value < 65536 ? value : 80;
        }());
    return &client;
}

// Host and port are const from here on, which is why they can be read without the lock.
Locr::Locr(std::string host, int port)
    : portalHost(std::move(host))
    , portalPort(port)
{
}

Locr::~Locr() = default;

void Locr::setClient(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    clientName = name;
}

void Locr::setPassword(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    password = text;
}

int Locr::lastError() const
{
    // Waits for a request that is still running. A successful query leaves the code as it was, so
    // the value means something only right after a call that failed or after an upload.
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    return error;
}

const std::string& Locr::hostOrPortal(const std::string* host) const
{
    // The result refers to the caller's string or to the member, so it must not outlive the string
    // passed in.
    return host && !host->empty() ? *host : portalHost;
}

std::string Locr::httpGet(const std::string& path)
{
    // Replies may carry the portal's signature: they are never logged.
    const LocrHttp::Reply reply = LocrHttp::request(portalHost, portalPort, "GET", path);
    // A refused request, a lost connection and an empty body all end as an empty string, which
    // parseReply reports as error 2.
    return reply.status == 200 ? reply.body.toStdString() : std::string();
}

std::string Locr::httpPost(const std::string& path, const std::string& headers, const QByteArray& body)
{
    const LocrHttp::Reply reply = LocrHttp::request(portalHost, portalPort, "POST", path, headers, body);
    return reply.status == 200 ? reply.body.toStdString() : std::string();
}

std::vector<uint8_t> Locr::httpGetBytes(const std::string& host, int port, const std::string& path)
{
    const LocrHttp::Reply reply = LocrHttp::request(host, port, "GET", path);
    if (reply.status != 200)
        return {};
    return std::vector<uint8_t>(reply.body.begin(), reply.body.end());
}

bool Locr::urlExists(const std::string& host, int port, const std::string& path)
{
    // The probe is a full GET: the body is transferred and dropped, since just the status counts.
    return LocrHttp::request(host, port, "GET", path).status == 200;
}

void Locr::authenticate()
{
    // Without a password the signature and token of an earlier call stay as they are.
    if (password.empty())
        return;
    // The signature has to come first, because the token below is a digest over it.
    apiSignature = httpGet(signaturePath);
    // The text that gets hashed is the one in the settings; the member's former value merely
    // decided whether to get this far.
    password = locrLatin1(ConfigManager::instance()->locrData2());
    authToken = locrMd5Hex(locrMd5Hex(password) + apiSignature);
}

std::string Locr::requestPhotoXml(double lonMin, double latMin, double lonMax, double latMax, int count, int start)
{
    // Both are tested because a failed signature request still yields a token, the digest of the
    // password hash plus nothing. The empty signature then makes the next query try again.
    if (apiSignature.empty() || authToken.empty())
        authenticate();
    std::string path = std::string(queryPath) + "?&latitudemin=" + locrNumber(latMin) + "&longitudemin="
        + locrNumber(lonMin) + "&latitudemax=" + locrNumber(latMax) + "&longitudemax=" + locrNumber(lonMax)
        + "&count=" + std::to_string(count) + "&start=" + std::to_string(start) + "&locr=false";
    if (!clientName.empty())
        path += "&client=" + locrEncoded(clientName);
    return httpGet(path);
}

bool Locr::isSafeId(const std::string& id)
{
    if (id.empty() || id.size() > 64)
        return false;
    // Explicit ranges keep the test independent of the locale, unlike isalnum. Dots and slashes
    // fail, so an id cannot change the directory or the extension of a file name built from it.
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

void Locr::readPhotoElement(const QDomElement& element, PortalPhotoRecord& record, int& width, int& height)
{
    const QString path = element.attribute(QStringLiteral("path"));
    const QString name = element.attribute(QStringLiteral("name"));
    const QString ext = element.attribute(QStringLiteral("ext"));
    const QString widthText = element.attribute(QStringLiteral("width"));
    const QString heightText = element.attribute(QStringLiteral("height"));
    bool ok = false;
    width = widthText.toInt(&ok);
    if (!ok)
        width = 0;
    height = heightText.toInt(&ok);
    if (!ok)
        height = 0;

    // The position in this table is the index into values: latitude is 1, longitude 2, caption 4.
    // A new name belongs at the end, with the array size and the loop bound raised to match.
    static const char* const names[] = { "photo_id", "latitude", "longitude", "location_name", "caption", "user_name",
        "submitted", "created", "photo_url" };
    QString values[9];
    // When a tag occurs twice, the last one wins; a tag that is missing leaves an empty text.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        for (int i = 0; i < 9; ++i)
            if (child.tagName() == QLatin1String(names[i]))
                values[i] = child.text();

    bool latOk = false;
    bool lonOk = false;
    const double latitude = values[1].toDouble(&latOk);
    const double longitude = values[2].toDouble(&lonOk);
    if (latOk && lonOk && longitude >= -180.0 && longitude <= 180.0 && latitude >= -90.0 && latitude <= 90.0)
        record.position = P2D(longitude, latitude);

    record.id = locrLatin1(values[0]);
    record.fileName = locrLatin1(name);
    record.title = locrLatin1(values[4]);
    record.placeName = locrLatin1(values[3]);
    record.userName = locrLatin1(values[5]);
    record.uploadTime = locrLatin1(values[6]);
    record.creationTime = locrLatin1(values[7]);
    record.pageUrl = locrLatin1(values[8]);
    record.fileExtension = locrLatin1(ext);
    record.source = 1;

    // "http://server/folder/": the server ends at the first "/" from index 8 on; the path is
    // everything from the first "/".
    std::string address = locrLatin1(path);
    // After this loop "pictures1/folder/" has its first slash at index 9, which gives the host
    // "pictures1" and the path "/folder/". An address without any slash goes whole into serverPath
    // and leaves serverHost untouched.
    for (size_t at; (at = address.find("http://")) != std::string::npos;)
        address.erase(at, 7);
    const size_t hostEnd = address.size() > 8 ? address.find('/', 8) : std::string::npos;
    if (hostEnd != std::string::npos)
        record.serverHost = address.substr(0, hostEnd);
    const size_t slash = address.find('/');
    record.serverPath = slash == std::string::npos ? address : address.substr(slash);
}

bool Locr::parseReply(const std::string& reply, QDomDocument& document)
{
    if (reply.empty()) {
        error = 2;
        return false;
    }
    // Latin-1 whatever the declaration says: the bytes reach the fields unchanged.
    if (!setDomContent(document, QString::fromLatin1(reply.data(), static_cast<int>(reply.size())), false)) {
        error = 3;
        return false;
    }
    return true;
}

bool Locr::readReply(const std::string& reply, bool strict, std::vector<PortalPhotoRecord>& records,
    std::vector<std::pair<int, int>>* sizes)
{
    QDomDocument document;
    if (!parseReply(reply, document))
        return false;
    const QDomElement root = document.documentElement();
    // With strict off, a refused query returns false but keeps the previous error code.
    if (root.attribute(QStringLiteral("status")) != QLatin1String("ok")) {
        if (strict)
            error = 3;
        return false;
    }
    const QDomElement photos = root.firstChildElement(QStringLiteral("photos"));
    // A good reply without a photos element is a success with no records, not an error.
    if (photos.isNull())
        return true;
    const QDomNodeList list = photos.elementsByTagName(QStringLiteral("photo"));
    for (int i = 0; i < list.size(); ++i) {
        // A fresh record for each element keeps values of the previous photo from showing through
        // where this one lacks a field.
        PortalPhotoRecord record;
        int width = 0;
        int height = 0;
        readPhotoElement(list.at(i).toElement(), record, width, height);
        // Skipping before both vectors grow keeps records and sizes the same length, so that index
        // i means the same photo in each, as queryPhotos relies on.
        if (!isSafeId(record.id))
            continue;
        records.push_back(std::move(record));
        if (sizes)
            sizes->emplace_back(width, height);
    }
    return true;
}

std::vector<std::unique_ptr<Photo>> Locr::queryPhotos(
    double lonMin, double latMin, double lonMax, double latMax, int count, int start)
{
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    std::vector<PortalPhotoRecord> records;
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::unique_ptr<Photo>> photos;
    if (!readReply(requestPhotoXml(lonMin, latMin, lonMax, latMax, count, start), false, records, &sizes))
        return photos;
    for (size_t i = 0; i < records.size(); ++i) {
        auto photo = std::make_unique<Photo>();
        photo->assign(records[i]);
        photo->setSize(sizes[i].first, sizes[i].second);
        // This also drops thumbnail pixels, so it belongs before any are set.
        photo->setHidden(false);
        photos.push_back(std::move(photo));
    }
    return photos;
}

bool Locr::queryPhotoRecords(double lonMin, double latMin, double lonMax, double latMax, int count, int start,
    std::vector<PortalPhotoRecord>& records)
{
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    // Collected apart, so the caller's vector is touched only after the whole reply has been read.
    std::vector<PortalPhotoRecord> found;
    if (!readReply(requestPhotoXml(lonMin, latMin, lonMax, latMax, count, start), true, found, nullptr))
        return false;
    records.insert(records.end(), found.begin(), found.end());
    return true;
}

std::unique_ptr<uint8_t[]> Locr::downloadFile(const std::string& path, int& length, const std::string* host)
{
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    length = 0;
    // Another host is still asked on the client's own port.
    const std::vector<uint8_t> bytes = httpGetBytes(hostOrPortal(host), portalPort, path);
    // A failed download and an empty file look the same to the caller, and lastError() does not
    // change for either.
    if (bytes.empty())
        return nullptr;
    std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    length = static_cast<int>(bytes.size());
    return copy;
}

int Locr::availableSizes(const std::string& base, const std::string& ext, const std::string* host)
{
    // Held over all four probes, so other requests wait until the last one has answered or timed
    // out.
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    // The order fixes the bits: suffix i sets 1 << i. With just "_S." and "." present the result
    // is 1 + 8 = 9.
    static const char* const suffixes[] = { "_S.", "_M.", "_L.", "." };
    int sizes = 0;
    for (int i = 0; i < 4; ++i)
        if (urlExists(hostOrPortal(host), portalPort, base + suffixes[i] + ext))
            sizes |= 1 << i;
    return sizes;
}

std::string Locr::mimeType(const std::string& filePath)
{
    const size_t dot = filePath.rfind('.');
    if (dot == std::string::npos)
        return "application/octet-stream";
    // The text compared starts at the last dot of the whole path, so "a.b/picture" yields
    // ".b/picture" and falls through to the general type.
    const std::string ext = QByteArray::fromStdString(filePath.substr(dot)).toLower().toStdString();
    if (ext == ".jpe" || ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".png")
        return "image/png";
    if (ext == ".gif")
        return "image/gif";
    if (ext == ".tif" || ext == ".tiff")
        return "image/tiff";
    return "application/octet-stream";
}

bool Locr::uploadPhoto(
    const std::string& caption, const std::string& filePath, double longitude, double latitude, int privacy)
{
    std::lock_guard<std::recursive_mutex> guard(requestLock);
    QFile file(QFile::decodeName(filePath.c_str()));
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) {
        error = 1;
        return false;
    }
    const QByteArray content = file.readAll();
    // readAll has no error result of its own; a short read shows only in the size.
    if (content.size() != file.size()) {
        error = 1;
        return false;
    }
    file.close();

    // The blank line after the part's headers separates them from the picture bytes, and the
    // delimiter followed by "--" closes the body.
    QByteArray body = QByteArray(locrDelimiter) + "\n" + "Content-Disposition: form-data; name=\"file\"; filename=\""
        + QByteArray::fromStdString(filePath) + "\"\n" + "Content-Type: "
        + QByteArray::fromStdString(mimeType(filePath)) + "\n" + "Content-Transfer-Encoding: binary\n\n";
    body += content;
    body += QByteArray("\n") + locrDelimiter + "--";
    // The length is taken once the body is complete. Because it is given here, LocrHttp::request
    // does not add a second one.
    const std::string headers = std::string("Content-Type: multipart/form-data; boundary=") + (locrDelimiter + 2)
        + "\nContent-Length: " + std::to_string(body.size());

    // Done for each upload, whatever an earlier query left behind, and before the path is built,
    // as the path carries the signature and token.
    authenticate();
    userName = ConfigManager::instance()->locrData1().toUtf8().toStdString();
    std::string path = std::string(uploadPath) + "?auth_user_name=" + locrEncoded(userName)
        + "&api_signature=" + locrEncoded(apiSignature) + "&auth_token=" + locrEncoded(authToken)
        + "&privacy=" + std::to_string(privacy) + "&caption=" + locrEncoded(caption)
        + "&latitude=" + locrNumber(latitude) + "&longitude=" + locrNumber(longitude);
    if (!clientName.empty())
        path += "&client=" + locrEncoded(clientName);

    QDomDocument document;
    // A failed POST arrives here as an empty reply and ends with error 2.
    if (!parseReply(httpPost(path, headers, body), document))
        return false;
    const QDomElement root = document.documentElement();
    if (root.attribute(QStringLiteral("status")) == QLatin1String("fail")) {
        bool ok = false;
        // A missing info or error element is harmless here: Qt returns null elements whose
        // attribute is empty, and toInt then clears ok.
        const int code = root.firstChildElement(QStringLiteral("info"))
                             .firstChildElement(QStringLiteral("error"))
                             .attribute(QStringLiteral("code"))
                             .toInt(&ok);
        error = ok ? code : 0;
        return false;
    }
    error = 0;
    return true;
}
