// Every XML reader of the program given the documents that cost the toolkit's parsers far more than
// their size: an entity of 4,000 characters referenced 50,000 times (154 KB that took seconds and
// over a gigabyte, and aborted the program on larger ones), an element of 80,000 attributes (seconds
// in the stream parser) and a text longer than the text limit. Each is refused in under a second
// with its reader's status, growing the process by less than 100 MB, measured in a process of its
// own.
#include "OrbelGUI/mainwindow/WindowLayout.h"
#include "OrbelGUI/profile/SpeedProfile.h"
#include "app/config/ConfigManager.h"
#include "app/config/SettingsMerge.h"
#include "formats/FormatFactory.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/xml/XML_File.h"
#include "geoobjects/xml/XmlNesting.h"
#include "testsupport/HostileXml.h"
#include "testsupport/PeakResident.h"
#include "views/OverviewMapConfig.h"

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <minizip/zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

namespace hostile_xml_readers_test {

// The folder of the documents, the same in the test and in the processes it starts for each
// reader (they run the test again up to their reader); written once.
QString documentFolder()
{
    const char* base = std::getenv("VENTORA_TEST_TMP");
    return QString::fromLocal8Bit(base && *base ? base : "/tmp") + "/hostile-xml-readers";
}

void writeOnce(const QString& path, const std::function<QByteArray()>& bytes)
{
    if (QFile::exists(path))
        return;
    QFile out(path + ".part");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_GT(out.write(bytes()), 0);
    out.close();
    ASSERT_TRUE(QFile::rename(path + ".part", path));
}

void writeKmz(const QString& path, const QByteArray& document)
{
    if (QFile::exists(path))
        return;
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    zip_fileinfo info {};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, "doc.kml", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, document.constData(), static_cast<unsigned>(document.size())), ZIP_OK);
    zipCloseFileInZip(zip);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

QByteArray fileBytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool imports(int type, const QString& path, int& status)
{
    const bool imported = FormatFactory::importInstance()->importFile(type, path);
    status = FormatFactory::importInstance()->status();
    return imported;
}

TEST(HostileXmlReadersTest, EveryReaderRefusesEachDocumentSoonAndLean)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own bookkeeping adds to every allocation, and its checks to the time";
#endif
    const QString folder = documentFolder();
    QDir().mkpath(folder);
    const QString hugeText = folder + "/huge-text.xml";
    writeOnce(hugeText, [] { return hostilexml::hugeText("Root", "Content", maxXmlTextLength + 1); });

    // A reader: the root and item its files have, and what it answers for a file: true when it
    // refused the file as it should (its status or its failure's words).
    struct Measure {
        double before = 0;
        QElapsedTimer timer;
        void start()
        {
            std::ofstream("/proc/self/clear_refs") << "5";
            before = static_cast<double>(peakresident::bytes());
            timer.start();
        }
    };
    struct Reader {
        const char* name;
        const char* extension;
        QByteArray root;
        QByteArray item;
        // A reader of bytes or text loads the file first and starts the measurement after it.
        std::function<bool(const QString& path, QString& said, Measure& measure)> refuses;
    };
    const auto importRefuses = [](int type) {
        return [type](const QString& path, QString& said, Measure&) {
            int status = 0;
            const bool imported = imports(type, path, status);
            said = QStringLiteral("status %1").arg(status);
            return !imported && status == FormatFactory::NotRead;
        };
    };
    const Reader readers[] = {
        { "GPX", "gpx", "gpx version=\"1.1\" creator=\"t\"", "wpt lat=\"47.2\" lon=\"9.5\"", importRefuses(0) },
        { "TCX", "tcx", "TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"",
            "Courses", importRefuses(11) },
        { "KML", "kml", "kml xmlns=\"http://www.opengis.net/kml/2.2\"", "Placemark", importRefuses(2) },
        { "KMZ", "kmz", "kml xmlns=\"http://www.opengis.net/kml/2.2\"", "Placemark", importRefuses(10) },
        { "XOL", "xol", "overlays", "overlay", importRefuses(6) },
        { "project", "yqt", "Root FileFormat=\"Ventora-Project-File\"", "Content",
            [](const QString& path, QString& said, Measure& measure) {
                ProjectManager* project = ProjectManager::instance();
                const bool opened = project->open(path);
                said = project->loadError();
                return !opened && !said.isEmpty();
            } },
        { "settings", "xml", "Root FileFormat=\"Ventora-Config-File\"", "GLOBAL_SETTINGS",
            [](const QString& path, QString& said, Measure& measure) {
                ConfigManager* config = ConfigManager::instance();
                config->setHost(nullptr);
                const double field = config->fieldOfView;
                const bool loaded = config->load(path, false);
                said = QStringLiteral("loaded %1, field of view %2").arg(loaded).arg(config->fieldOfView);
                return !loaded && config->fieldOfView == field;
            } },
        { "speed profiles", "xml", "Root FileFormat=\"Speedprofiles\"", "Current",
            [](const QString& path, QString& said, Measure& measure) {
                double speeds[5] = { 1, 2, 3, 4, 5 };
                QList<SpeedProfile> profiles;
                const bool read = readSpeedProfiles(path, speeds, profiles);
                said = QStringLiteral("read %1, %2 profiles").arg(read).arg(profiles.size());
                return !read && profiles.isEmpty() && speeds[0] == 1;
            } },
        { "window layout", "xml", "Root FileFormat=\"WindowLayout\"", "MainWin",
            [](const QString& path, QString& said, Measure& measure) {
                QMainWindow window;
                const bool read = WindowLayout::readLayout(window, path);
                said = QStringLiteral("read %1").arg(read);
                return !read;
            } },
        { "overview map", "xml", "Overview-Config-File", "COORDSYSTEM",
            [](const QString& path, QString& said, Measure& measure) {
                OverviewMapConfig config;
                const bool read = readOverviewMapConfig(path, config);
                said = QStringLiteral("read %1").arg(read);
                return !read;
            } },
        // Documents that arrive as bytes or text: another instance's settings, the photo portal's
        // and the update list's replies, product descriptions.
        { "settings of another instance", "xml", "Root", "GLOBAL_SETTINGS",
            [](const QString& path, QString& said, Measure& measure) {
                const QByteArray theirs = fileBytes(path);
                const QByteArray mine = "<Root><GLOBAL_SETTINGS><A Value=\"1\"/></GLOBAL_SETTINGS></Root>";
                measure.start();
                const QByteArray merged = mergeSettings(mine, mine, theirs);
                said = QString::fromUtf8(merged.left(60));
                return merged.isEmpty();
            } },
        { "replies", "xml", "rsp status=\"ok\"", "photos",
            [](const QString& path, QString& said, Measure& measure) {
                const QByteArray reply = fileBytes(path);
                measure.start();
                QDomDocument document;
                XmlReadFailure failure;
                const bool parsed = setDomContent(document, reply, false, &failure);
                said = failure.message;
                return !parsed && failure.refused;
            } },
        { "product description", "xml", "Root FileFormat=\"Product-Config-File\"", "Product",
            [](const QString& path, QString& said, Measure& measure) {
                const QString text = QString::fromUtf8(fileBytes(path));
                measure.start();
                XML_File root;
                const bool opened = root.openStringForLoading(text, QStringLiteral("Product-Config-File"));
                said = root.errorText();
                return !opened;
            } },
    };
    struct Document {
        const char* name;
        std::function<QByteArray(const Reader&)> bytes;
    };
    const Document documents[] = {
        { "amplification", [](const Reader& r) { return hostilexml::amplification(r.root, r.item); } },
        { "attribute flood", [](const Reader& r) { return hostilexml::attributeFlood(r.root, r.item); } },
        { "huge text", nullptr },
    };
    for (const Reader& reader : readers) {
        std::vector<QString> paths;
        for (const Document& document : documents) {
            // A KMZ entry of more than 64 MiB is not read: the huge text cannot reach the parser.
            if (!document.bytes && QByteArray(reader.extension) == "kmz")
                continue;
            const QString path = document.bytes ? folder + "/" + QString(reader.name).replace(' ', '-') + "-"
                    + QString(document.name).replace(' ', '-') + "." + reader.extension
                                                : hugeText;
            if (QByteArray(reader.extension) == "kmz")
                writeKmz(path, document.bytes(reader));
            else if (document.bytes)
                writeOnce(path, [&] { return document.bytes(reader); });
            paths.push_back(path);
        }
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                bool all = true;
                for (const QString& path : paths) {
                    GeoObjectManager::instance()->clear();
                    Measure measure;
                    measure.start();
                    QString said;
                    const bool refused = reader.refuses(path, said, measure);
                    const double seconds = measure.timer.nsecsElapsed() / 1e9;
                    const double grown = (static_cast<double>(peakresident::bytes()) - measure.before) / (1 << 20);
                    const bool ok = refused && seconds < 1 && grown < 100 && measure.before > 0
                        && GeoObjectManager::instance()->objectCount() == 0;
                    std::fprintf(stderr, "%s %s: %s in %.3f s, %.1f MB more (%s)\n", reader.name,
                        QFileInfo(path).fileName().toUtf8().constData(), refused ? "refused" : "READ", seconds, grown,
                        said.toUtf8().constData());
                    all = all && ok;
                }
                std::exit(all ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << reader.name;
    }
    // The processes of the readers have ended: the documents (70 MB) go.
    QDir(folder).removeRecursively();
}

} // namespace hostile_xml_readers_test
