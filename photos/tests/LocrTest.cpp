/*
 * Runs the portal client Locr against LocrStubServer and checks both sides: the exact requests
 * that arrive, and the records, return values and error codes that come back. A test usually sets
 * the stored settings, starts a stub with canned answers, creates a client on its port, makes the
 * calls and then looks at the stub's copy of the requests. ConfigManager is one instance shared by
 * the tests, so whatever a test changes there has to be put back. The last tests need no stub and
 * call the reply parser, the content type lookup and the id check directly.
 */
#include "photos/Locr.h"
#include "app/config/ConfigManager.h"
#include "photos/LocrHttp.h"
#include "photos/Photo.h"
#include "photos/tests/LocrStubServer.h"
#include "testsupport/TempFolder.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Five photo elements, three of them usable. The first is complete and has two captions; the
// second sits inside a group, at the limits 90 and -180 and with a width that is no number; the
// third has a latitude out of range. The fourth has an id that looks like a path and the fifth has
// none, so both are dropped. The header says UTF-8 although the place name holds a Latin-1 byte,
// which the reader has to cope with.
const char* const locrTestQueryReply
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<rsp status=\"ok\"><photos>"
      "<photo path=\"http://imageserver1/photos/a/\" name=\"gipfel\" ext=\"jpg\" width=\"800\" height=\"600\">"
      "<photo_id>4711</photo_id><latitude>48.25</latitude><longitude>11.5</longitude>"
      "<location_name>M\xfcnchen</location_name><caption>Gipfel</caption><user_name>wanderer</user_name>"
      "<submitted>2008-07-15 08:00:00</submitted><created>2008-07-14 10:22:05</created>"
      "<photo_url>http://portal/p/4711</photo_url><caption>Gipfelkreuz</caption></photo>"
      "<group><photo path=\"x\" ext=\"png\" width=\"wide\"><photo_id>edge_1</photo_id>"
      "<latitude>90</latitude><longitude>-180</longitude></photo></group>"
      "<photo><photo_id>far</photo_id><latitude>91</latitude><longitude>10</longitude></photo>"
      "<photo><photo_id>../../etc/passwd</photo_id></photo>"
      "<photo><latitude>1</latitude></photo>"
      "</photos></rsp>";

class LocrTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Values left by an earlier test would change the requests: LocrData1 is sent as
        // auth_user_name, and with a password known the client fetches a signature first, which
        // shifts the request counts.
        ConfigManager::instance()->setLocrData1(QString());
        ConfigManager::instance()->setLocrData2(QString());
    }
    void TearDown() override { SetUp(); }

    // A client of the stub; the portal's own host name is "localhost", other hosts 127.0.0.1.
    static std::unique_ptr<Locr> clientOf(const LocrStubServer& server)
    {
        // Both names reach the stub on the loopback address but differ in the Host header, so a
        // test can tell whether the client used the portal's host or a photo's own.
        return std::make_unique<Locr>("localhost", server.port());
    }
};

TEST_F(LocrTest, AQueryAsksForTheBoxAndReadsEveryPhotoWithASafeId)
{
    LocrStubServer server([](const LocrStubServer::Request&) {
        return LocrStubServer::Answer { 200, locrTestQueryReply };
    });
    auto locr = clientOf(server);
    locr->setClient("Trail board&x=1");
    std::vector<PortalPhotoRecord> records(1); // appended to
    // The box is passed as west, south, east, north, while the request lists latitude before
    // longitude within each corner. 48.0 is written as 48, and the "&" and "=" in the client name
    // are percent-encoded so that they cannot start a parameter of their own.
    ASSERT_TRUE(locr->queryPhotoRecords(8.25, 47.5, 9.125, 48.0, 50, 100, records));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << "no password known: no signature is fetched";
    EXPECT_EQ(requests[0].verb, "GET");
    EXPECT_EQ(requests[0].target,
        "/api/get_photos_xml.php?&latitudemin=47.5&longitudemin=8.25&latitudemax=48"
        "&longitudemax=9.125&count=50&start=100&locr=false&client=Trail%20board%26x%3D1");
    EXPECT_EQ(requests[0].header("User-Agent"), "KtLocr");

    ASSERT_EQ(records.size(), 4u) << "the ids '../../etc/passwd' and '' are skipped";
    // Index 0 is the record that was there before the call, so the first photo of the reply is at
    // 1.
    const PortalPhotoRecord& first = records[1];
    EXPECT_EQ(first.id, "4711");
    EXPECT_EQ(first.position.x, 11.5);
    EXPECT_EQ(first.position.y, 48.25);
    EXPECT_EQ(first.title, "Gipfelkreuz") << "a later child replaces an earlier one";
    EXPECT_EQ(first.placeName, "M\xfcnchen") << "Latin-1 bytes arrive unchanged";
    EXPECT_EQ(first.userName, "wanderer");
    EXPECT_EQ(first.uploadTime, "2008-07-15 08:00:00");
    EXPECT_EQ(first.creationTime, "2008-07-14 10:22:05");
    EXPECT_EQ(first.pageUrl, "http://portal/p/4711");
    EXPECT_EQ(first.fileName, "gipfel");
    EXPECT_EQ(first.fileExtension, "jpg");
    EXPECT_EQ(first.serverHost, "imageserver1");
    EXPECT_EQ(first.serverPath, "/photos/a/");
    EXPECT_EQ(first.source, 1);
    EXPECT_EQ(records[2].id, "edge_1") << "photo elements count at any depth below photos";
    EXPECT_EQ(records[2].position.x, -180.0);
    EXPECT_EQ(records[2].position.y, 90.0);
    EXPECT_EQ(records[3].id, "far");
    EXPECT_EQ(records[3].position.x, 0.0) << "latitude 91 leaves the position at (0, 0)";
    EXPECT_EQ(records[3].position.y, 0.0);
    EXPECT_EQ(locr->lastError(), 0);
}

TEST_F(LocrTest, QueryPhotosGivesVisiblePhotosWithTheirSizes)
{
    LocrStubServer server([](const LocrStubServer::Request&) {
        return LocrStubServer::Answer { 200, locrTestQueryReply };
    });
    auto locr = clientOf(server);
    const auto photos = locr->queryPhotos(8, 47, 9, 48, 10, 0);
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_FALSE(photos[0]->isHidden());
    EXPECT_EQ(photos[0]->getWidth(), 800);
    EXPECT_EQ(photos[0]->getHeight(), 600);
    EXPECT_EQ(photos[1]->getWidth(), 0) << "a width that is no number";
    // The path is put together from the server path, the id and a suffix: "/photos/a/" + "4711" +
    // "_SQ" + ".jpg".
    EXPECT_EQ(photos[0]->thumbnailPath(), "/photos/a/4711_SQ.jpg");
    EXPECT_EQ(photos[0]->getGeoPosition().y, 48.25);
    EXPECT_TRUE(server.requests()[0].target.startsWith("/api/get_photos_xml.php?&latitudemin=47&longitudemin=8&"));
}

TEST_F(LocrTest, FailedQueriesReportTheirErrorCodes)
{
    // The two queries differ for a reply with status "fail": the record query sets 3, the photo
    // query leaves the code as it was. A successful query without photos does not reset the code
    // either, so lastError() means something only after a call that failed.
    struct Case {
        int status;
        const char* body;
        bool recordResult;
        int recordError; // after the record query, starting from 42
        int photoError; // after the photo query, starting from 42
    };
    // Nested deeper than the stack holds.
    std::string deep = "<rsp status=\"ok\"><photos>";
    // 200000 elements of 7 characters make about 1.4 MB of open tags. The parser must give up with
    // error 3 instead of recursing until the stack overflows. The case below keeps a pointer into
    // this string, so it must not change or go away before the loop ends.
    for (int i = 0; i < 200000; ++i)
        deep += "<photo>";
    const Case cases[] = {
        { 404, "<rsp status=\"ok\"/>", false, 2, 2 },
        { 200, "", false, 2, 2 },
        { 200, "<rsp status=\"ok\"><photos>", false, 3, 3 },
        { 200, "<rsp status=\"fail\"><photos><photo><photo_id>1</photo_id></photo></photos></rsp>", false, 3, 42 },
        { 200, "<rsp status=\"ok\"/>", true, 42, 42 },
        { 200, "<rsp status=\"ok\"><photos/></rsp>", true, 42, 42 },
        { 200, deep.c_str(), false, 3, 3 },
    };
    for (const Case& c : cases) {
        LocrStubServer server([&](const LocrStubServer::Request& request) {
            // Each case starts from an error code of 42, left by an upload the portal refused.
            if (request.target.startsWith("/api/post"))
                return LocrStubServer::Answer { 200, "<r status=\"fail\"><info><error code=\"42\"/></info></r>" };
            return LocrStubServer::Answer { c.status, c.body };
        });
        TempFolder folder;
        QFile file(QString::fromStdString(folder.file("a.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x", 1) == 1);
        file.close();
        auto locr = clientOf(server);
        // The refused upload plants the 42. Without a known code to start from, "set to this code"
        // and "left alone" could not be told apart.
        ASSERT_FALSE(locr->uploadPhoto("c", folder.file("a.jpg"), 1, 2, 0));
        ASSERT_EQ(locr->lastError(), 42);
        std::vector<PortalPhotoRecord> records;
        // Cut to 80 characters, or a failure of the deeply nested case would print the whole 1.4
        // MB.
        const std::string what = std::string(c.body).substr(0, 80);
        EXPECT_EQ(locr->queryPhotoRecords(0, 0, 1, 1, 10, 0, records), c.recordResult) << what;
        EXPECT_TRUE(records.empty()) << what;
        EXPECT_EQ(locr->lastError(), c.recordError) << what;
        // The record query may have replaced the 42, so it is planted again before the photo
        // query.
        ASSERT_FALSE(locr->uploadPhoto("c", folder.file("a.jpg"), 1, 2, 0));
        EXPECT_TRUE(locr->queryPhotos(0, 0, 1, 1, 10, 0).empty()) << what;
        EXPECT_EQ(locr->lastError(), c.photoError) << what;
    }
}

TEST_F(LocrTest, TheServerOfAPhotoComesFromItsPath)
{
    struct Case {
        const char* path;
        const char* host;
        const char* serverPath;
    };
    // With a scheme, the host is the part between "//" and the next slash. Without one, the host
    // is empty and the path starts at the first slash: "abcde/f/g" gives "/f/g". A text with no
    // slash at all is kept whole as the path, and a doubled scheme yields no host.
    const Case cases[] = {
        { "http://abcdefghijkl/folder/sub/", "abcdefghijkl", "/folder/sub/" },
        { "abcde/f/g", "", "/f/g" },
        { "http://http://img/x/", "", "/x/" },
        { "nopath", "", "nopath" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(QStringLiteral("<photo path=\"%1\"/>").arg(QString::fromLatin1(c.path))));
        PortalPhotoRecord record;
        record.position = P2D(3, 4);
        // Starting from -1 shows that a missing width is written as 0 and not just skipped,
        // whereas a missing position leaves the record's 3 and 4 in place.
        int width = -1;
        int height = -1;
        Locr::readPhotoElement(document.documentElement(), record, width, height);
        EXPECT_EQ(record.serverHost, c.host) << c.path;
        EXPECT_EQ(record.serverPath, c.serverPath) << c.path;
        EXPECT_EQ(record.position.x, 3.0) << "no position: the record keeps its own";
        EXPECT_EQ(width, 0);
        EXPECT_EQ(record.source, 1);
    }
}

TEST_F(LocrTest, AnUploadSendsTheFileAsMultipartWithTheChallengeToken)
{
    LocrStubServer server([](const LocrStubServer::Request& request) {
        if (request.target == "/api/get_api_signature.php")
            return LocrStubServer::Answer { 200, "message digest" };
        return LocrStubServer::Answer { 200, "<?xml version=\"1.0\"?><rsp/>" };
    });
    TempFolder folder;
    const std::string path = folder.file("Bild 1.TIF");
    // Seven bytes with an explicit length, because of the zero among them. The zero, the line
    // break and the byte above 127 would expose a body that is handled as text somewhere on the
    // way.
    const QByteArray content("II*\0\r\n\xff", 7);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    ConfigManager::instance()->setLocrData1(QStringLiteral("J\u00fcrgen"));
    ConfigManager::instance()->setLocrData2(QStringLiteral("abc"));
    auto locr = clientOf(server);
    locr->setPassword("abc");
    locr->setClient("TB");

    // The numbers are longitude, latitude and privacy, in this order. The caption tries to bring
    // in a privacy parameter of its own; encoded as %26privacy%3D0 it stays part of the caption,
    // and the 2 passed here remains the only privacy value.
    ASSERT_TRUE(locr->uploadPhoto("Gipfel &privacy=0", path, 11.5, -48.125, 2));
    EXPECT_EQ(locr->lastError(), 0);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/api/get_api_signature.php");
    // md5("abc") is RFC 1321's 900150983cd24fb0d6963f7d28e17f72; the token is the digest of that
    // text followed by the signature.
    EXPECT_EQ(requests[1].verb, "POST");
    // The user name is encoded from its UTF-8 bytes, so "ü" becomes %C3%BC. The blank in the
    // signature is encoded in the address, while the token is computed from the signature as it
    // was received.
    EXPECT_EQ(requests[1].target,
        "/api/post_photo_xml.php?auth_user_name=J%C3%BCrgen&api_signature=message%20digest"
        "&auth_token=623fa8d35d4581da3eaed0c504470099&privacy=2"
        "&caption=Gipfel%20%26privacy%3D0&latitude=-48.125&longitude=11.5&client=TB");
    // Each delimiter in the body is the boundary from the Content-Type header with two more dashes
    // in front, and the last one also has two behind. If the boundary changes, the header and both
    // delimiters must change together.
    const QByteArray expected = "------------AaB03fsdkjfsdkeSDEFFSSWEx\n"
                                "Content-Disposition: form-data; name=\"file\"; filename=\""
        + QByteArray::fromStdString(path)
        + "\"\n"
          "Content-Type: image/tiff\n"
          "Content-Transfer-Encoding: binary\n\n"
        + content + "\n------------AaB03fsdkjfsdkeSDEFFSSWEx--";
    EXPECT_EQ(requests[1].body, expected);
    EXPECT_EQ(requests[1].header("Content-Type"), "multipart/form-data; boundary=----------AaB03fsdkjfsdkeSDEFFSSWEx");
    EXPECT_EQ(requests[1].header("Content-Length"), QByteArray::number(expected.size()));
    // The stub's header() would return the first of two equal headers, so a duplicate is looked
    // for in the raw header lines.
    EXPECT_EQ(requests[1].head.count("Content-Length"), 1) << requests[1].head.constData();
}

TEST_F(LocrTest, UploadFailuresTellWhy)
{
    struct Case {
        const char* reply; // null: nothing is to reach the server
        int size; // of the file; -1 for none
        bool result;
        int error;
    };
    // The return value and the error code must be read together: a refusal whose code is missing
    // or is no number gives false with error 0. A reply without a status attribute counts as
    // success. Codes 1 to 3 come from the client itself, for an unusable file, an empty reply and
    // broken XML; 205 is passed on from the portal's reply.
    const Case cases[] = {
        { nullptr, 0, false, 1 },
        { nullptr, -1, false, 1 },
        { "", 3, false, 2 },
        { "<rsp status=\"ok\"", 3, false, 3 },
        { "<rsp status=\"fail\"><info><error code=\"205\" message=\"m\"><value>v</value></error></info></rsp>", 3,
            false, 205 },
        { "<rsp status=\"fail\"><info><error code=\"abc\"/></info></rsp>", 3, false, 0 },
        { "<rsp status=\"fail\"/>", 3, false, 0 },
        { "<rsp><info/></rsp>", 3, true, 0 },
    };
    for (const Case& c : cases) {
        LocrStubServer server([&](const LocrStubServer::Request&) {
            return LocrStubServer::Answer { 200, c.reply ? c.reply : "" };
        });
        TempFolder folder;
        const std::string path = folder.file("bild.jpg");
        // Size 0 creates an empty file and -1 creates none. The inner scope closes the file, so
        // its bytes are on disk before the upload reads them.
        if (c.size >= 0) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(c.size, 'j'));
        }
        auto locr = clientOf(server);
        // Streaming a null char pointer is undefined behaviour, so the message needs a text for
        // the cases without a reply.
        EXPECT_EQ(locr->uploadPhoto("t", path, 1, 2, 0), c.result) << (c.reply ? c.reply : "no file");
        EXPECT_EQ(locr->lastError(), c.error) << (c.reply ? c.reply : "no file");
        if (!c.reply) {
            EXPECT_TRUE(server.requests().empty()) << "an unreadable or empty file sends nothing";
        }
    }
}

TEST_F(LocrTest, AQueryAuthenticatesOnceWhenAPasswordIsKnown)
{
    LocrStubServer server([](const LocrStubServer::Request& request) {
        if (request.target.startsWith("/api/get_api_signature.php"))
            return LocrStubServer::Answer { 200, "sig" };
        return LocrStubServer::Answer { 200, "<rsp status=\"ok\"><photos/></rsp>" };
    });
    ConfigManager::instance()->setLocrData2(QStringLiteral("abc"));
    auto locr = clientOf(server);
    locr->setPassword("abc");
    std::vector<PortalPhotoRecord> records;
    ASSERT_TRUE(locr->queryPhotoRecords(0, 0, 1, 1, 5, 0, records));
    ASSERT_TRUE(locr->queryPhotoRecords(0, 0, 1, 1, 5, 5, records));
    const auto requests = server.requests();
    // One signature and two queries: the second query builds on the first one's authentication.
    // Fetching it again would make four requests.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/api/get_api_signature.php");
    for (const auto& request : requests)
        EXPECT_FALSE(request.target.contains("auth")) << "queries carry no credentials";
}

TEST_F(LocrTest, EachRequestIsWholeWhileAnotherThreadAsks)
{
    LocrStubServer server([](const LocrStubServer::Request& request) {
        if (request.target == "/api/get_api_signature.php")
            return LocrStubServer::Answer { 200, "sig" };
        if (request.verb == "POST")
            return LocrStubServer::Answer { 200, "<rsp status=\"ok\"/>" };
        return LocrStubServer::Answer { 200, "<rsp status=\"ok\"><photos/></rsp>" };
    });
    TempFolder folder;
    QFile file(QString::fromStdString(folder.file("a.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("jpeg", 4) == 4);
    file.close();
    ConfigManager::instance()->setLocrData2(QStringLiteral("abc"));
    auto locr = clientOf(server);
    locr->setPassword("abc");
    // Both threads share one client. The worker makes no assertions and ignores its results; its
    // part is to provide queries that could slip in between an upload's two requests. There must
    // be no early return before the join, because destroying a thread that is still joinable ends
    // the program.
    std::thread worker([&] {
        for (int i = 0; i < 8; ++i) {
            std::vector<PortalPhotoRecord> records;
            locr->queryPhotoRecords(0, 0, 1, 1, 5, i, records);
        }
    });
    int uploaded = 0;
    for (int i = 0; i < 8; ++i)
        uploaded += locr->uploadPhoto("c", folder.file("a.jpg"), 1, 2, 0);
    worker.join();
    EXPECT_EQ(uploaded, 8);
    // An upload's signature and its post follow each other: no query comes between them.
    const auto requests = server.requests();
    // Posts are counted instead of all requests, since the number of signature requests need not
    // be the same in each run. The stub serves one connection at a time, so the order of its list
    // is the order in which the requests were served.
    int posts = 0;
    for (size_t i = 0; i < requests.size(); ++i)
        if (requests[i].verb == "POST") {
            ++posts;
            // Guards the i - 1 below: a post as the very first request would have no signature
            // before it.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(requests[i - 1].target, "/api/get_api_signature.php") << i;
        }
    EXPECT_EQ(posts, 8);
}

TEST_F(LocrTest, SizeVariantsAndDownloadsGoToThePhotosServer)
{
    LocrStubServer server([](const LocrStubServer::Request& request) {
        if (request.target == "/img/bild_M.jpg")
            return LocrStubServer::Answer { 200, QByteArray("\xff\xd8\0jpeg", 7) };
        if (request.target == "/img/leer.jpg")
            return LocrStubServer::Answer { 200, QByteArray() };
        return LocrStubServer::Answer { 404, "missing" };
    });
    auto locr = clientOf(server);
    const std::string other = "127.0.0.1";
    // The 2 is not a count of hits, because "_M" is the one variant that the stub answers with
    // 200. Four requests are sent, the one with "_S" first and the plain name last.
    EXPECT_EQ(locr->availableSizes("/img/bild", "jpg", &other), 2);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].target, "/img/bild_S.jpg");
    EXPECT_EQ(requests[3].target, "/img/bild.jpg");
    EXPECT_EQ(requests[0].header("Host"), QByteArray("127.0.0.1:") + QByteArray::number(server.port()));

    int length = -1;
    auto bytes = locr->downloadFile("/img/bild_M.jpg", length);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.get()), length), QByteArray("\xff\xd8\0jpeg", 7));
    EXPECT_EQ(server.requests().back().header("Host"), QByteArray("localhost:") + QByteArray::number(server.port()));
    // An empty body counts as a failed download even with status 200, and the length left over
    // from the previous download is set back to 0.
    EXPECT_FALSE(locr->downloadFile("/img/leer.jpg", length, &other));
    EXPECT_EQ(length, 0);
    EXPECT_FALSE(locr->downloadFile("/img/none.jpg", length));
    const size_t sent = server.requests().size();
    // The line break would end the request line and turn the rest into a header. The client
    // refuses before it connects, which the unchanged request count shows.
    EXPECT_FALSE(locr->downloadFile("/img/a b\r\nX-Evil: 1", length)) << "a path that would split the request";
    EXPECT_EQ(server.requests().size(), sent);
}

// The environment of one case, put back afterwards.
class LocrEnvironment {
public:
    // An empty value removes the variable for the case instead of setting it to an empty text. The
    // flag had keeps "not set" apart from "set but empty" when the old state is restored. Only the
    // pointer to the name is kept, so the name must outlive the object; string literals do.
    LocrEnvironment(const char* name, const QByteArray& value)
        : name(name)
        , had(qEnvironmentVariableIsSet(name))
        , before(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~LocrEnvironment()
    {
        if (had)
            qputenv(name, before);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    bool had;
    QByteArray before;
};

TEST_F(LocrTest, RequestsGoThroughTheProxyThatTheSettingsOrTheSystemName)
{
    LocrStubServer proxy([](const LocrStubServer::Request& request) {
        // A proxy gets the full address as its target, not just the path. Port 80 is left out of
        // it, port 8080 is not.
        if (request.target.startsWith("http://portal.invalid/api/get_photos_xml.php?&latitudemin=47.5&"))
            return LocrStubServer::Answer { 200, "<rsp status=\"ok\"><photos/></rsp>" };
        if (request.target == "http://images.invalid:8080/img/bild_M.jpg")
            return LocrStubServer::Answer { 200, "jpeg" };
        return LocrStubServer::Answer { 404, "" };
    });
    const QByteArray systemProxy = "http://127.0.0.1:" + QByteArray::number(proxy.port());
    struct Case {
        const char* what;
        int type;
        const char* host;
        int port;
        QByteArray httpProxy;
        QByteArray noProxy;
        bool viaProxy;
    };
    // In the second case the system's proxy points to port 1, so success proves that the settings
    // come first; its host also has blanks around it that must be trimmed. In the sixth,
    // "portal.invalid" is excepted by its full name and "images.invalid" by the suffix ".invalid".
    // Without a proxy these hosts cannot be reached, because the .invalid domain is reserved and
    // does not resolve.
    const Case cases[] = {
        { "the settings' own", 2, "127.0.0.1", proxy.port(), "", "", true },
        { "the settings' own before the system's", 2, " 127.0.0.1 ", proxy.port(), "http://127.0.0.1:1", "", true },
        { "the system's, the settings naming none", 0, "", 0, systemProxy, "", true },
        { "the system's, as the settings ask", 1, "", 0, systemProxy, "", true },
        { "the system's, the settings' own lacking a host", 2, "", 3128, systemProxy, "", true },
        { "none for the hosts the system excepts", 0, "", 0, systemProxy, "portal.invalid,.invalid", false },
        { "none", 0, "", 0, "", "", false },
    };
    ConfigManager* config = ConfigManager::instance();
    for (const Case& c : cases) {
        config->proxyType = c.type;
        config->setProxyHostname(QString::fromLatin1(c.host));
        config->proxyPort = c.port;
        const LocrEnvironment httpProxy("http_proxy", c.httpProxy);
        const LocrEnvironment noProxy("no_proxy", c.noProxy);
        // The proxy serves all the cases and its list keeps growing, so each case looks only at
        // what was added after this point.
        const size_t before = proxy.requests().size();

        Locr locr("portal.invalid", 80);
        std::vector<PortalPhotoRecord> records;
        EXPECT_EQ(locr.queryPhotoRecords(8.25, 47.5, 9.125, 48.0, 50, 0, records), c.viaProxy) << c.what;
        EXPECT_EQ(locr.lastError(), c.viaProxy ? 0 : 2) << c.what;
        // A second client with port 8080 shows that a download from another host still uses the
        // client's own port, and that a port other than 80 appears in the target and in the Host
        // header.
        Locr images("portal.invalid", 8080);
        const std::string imageServer = "images.invalid";
        int length = 0;
        EXPECT_EQ(images.downloadFile("/img/bild_M.jpg", length, &imageServer) != nullptr, c.viaProxy) << c.what;

        const auto requests = proxy.requests();
        ASSERT_EQ(requests.size() - before, c.viaProxy ? 2u : 0u) << c.what;
        if (!c.viaProxy)
            continue;
        EXPECT_EQ(requests[before].verb, "GET");
        EXPECT_EQ(requests[before].header("Host"), "portal.invalid") << c.what;
        EXPECT_EQ(requests[before + 1].header("Host"), "images.invalid:8080") << c.what;
        EXPECT_EQ(requests[before + 1].header("User-Agent"), "KtLocr") << c.what;
    }
    // TearDown resets only the two Locr values, so the proxy settings have to be cleared here or
    // later tests would inherit them.
    config->proxyType = 0;
    config->setProxyHostname(QString());
    config->proxyPort = 0;
}

TEST(LocrHttpTest, RepliesAreCutToTheirLengthAndDechunked)
{
    struct Case {
        QByteArray raw;
        int status;
        QByteArray body;
    };
    // A body longer than its Content-Length is cut, a shorter one is returned as far as it came,
    // and without a length everything after the head counts. Chunk sizes are hexadecimal: "10"
    // announces 16 bytes, of which 3 arrive and are kept. Text after a semicolon in the size line
    // is ignored, and a size that is no number ends the body. Status 0 means that there was no
    // status line.
    const Case cases[] = {
        { "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", 200, "abc" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", 200, "abc" },
        { "HTTP/1.0 404 Not Found\r\n\r\ngone", 404, "gone" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n", 200, "abcde" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", 200, "abc" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc", 200, "" },
        { "HTTP/1.1 200 OK\r\nContent-Len", 200, "" },
        { "<html>no status line</html>", 0, "" },
        { "", 0, "" },
    };
    for (const Case& c : cases) {
        const LocrHttp::Reply reply = LocrHttp::parse(c.raw);
        EXPECT_EQ(reply.status, c.status) << c.raw.constData();
        EXPECT_EQ(reply.body, c.body) << c.raw.constData();
    }
    EXPECT_EQ(LocrHttp::request("localhost", 1, "GET", "/").status, 0) << "nothing listens on port 1";
}

TEST(LocrMimeTest, TheContentTypeFollowsTheExtension)
{
    // The extension is compared without regard to case, and a dot in a folder name does not count:
    // "dir.d/file" has no extension.
    const std::pair<const char*, const char*> cases[] = {
        { "a.jpg", "image/jpeg" },
        { "a.JPEG", "image/jpeg" },
        { "a.jpe", "image/jpeg" },
        { "a.png", "image/png" },
        { "a.Gif", "image/gif" },
        { "a.TIF", "image/tiff" },
        { "a.tiff", "image/tiff" },
        { "noextension", "application/octet-stream" },
        { "a.raw", "application/octet-stream" },
        { "dir.d/file", "application/octet-stream" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Locr::mimeType(c.first), c.second) << c.first;
}

TEST(LocrMimeTest, SafeIdsAreShortAndPlain)
{
    EXPECT_TRUE(Locr::isSafeId("4711"));
    EXPECT_TRUE(Locr::isSafeId("a-B_9"));
    EXPECT_TRUE(Locr::isSafeId(std::string(64, 'x')));
    // The id becomes part of a path such as "/photos/a/4711_SQ.jpg", so slashes, dots, blanks and
    // bytes outside ASCII are refused. A length of 64 is still accepted, 65 is not, and neither is
    // an empty id.
    for (const std::string& bad :
        std::vector<std::string> { "", "../x", "a/b", "a\\b", "a.b", "a b", "\xc3\xa4", std::string(65, 'x') })
        EXPECT_FALSE(Locr::isSafeId(bad)) << bad;
}

} // namespace
