// Boxwright run as a user runs it: its command line, its error stream, its exit status, and what
// is left on the disk afterwards.
#include "testsupport/HostileXml.h"
#include "testsupport/ProgramProcess.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestFiles.h"
#include "testsupport/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace boxwright_program_test {

namespace fs = std::filesystem;
using programprocess::readBytes;
using programprocess::writeBytes;
using testfiles::FileNode;
using testfiles::fileNode;
using testfiles::makeSocketNode;
using testfiles::namesBelow;

// Runs the built program; `unset` names variables taken out of its environment, `set` adds some.
programprocess::Run runBoxwright(
    const QStringList& arguments, const QStringList& unset = {}, const QStringList& set = {})
{
    return programprocess::run(QStringLiteral(BOXWRIGHT_PROGRAM), arguments, unset, set);
}

// One map part (four corner elements) of a POI document with the given pieces of text.
QByteArray boxDocument(const char* type = "8102", const char* upper = "5", const char* lower = "6",
    const char* nameStr = "tile.jpg;1;-2;3;4")
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<POIDocument>\n";
    for (int corner = 0; corner < 4; ++corner) {
        text += "  <POIElement>\n";
        text += QByteArray("    <type>") + type + "</type>\n";
        text += QByteArray("    <names>\n      <name nameStr=\"") + nameStr + "\"/>\n    </names>\n";
        text += QByteArray("    <upperVisibilityLimit>") + upper + "</upperVisibilityLimit>\n";
        text += QByteArray("    <lowerVisibilityLimit>") + lower + "</lowerVisibilityLimit>\n";
        text += "  </POIElement>\n";
    }
    return text + "</POIDocument>\n";
}

// The box set of boxDocument() with its defaults.
const QByteArray kBoxSet = QByteArray("KBBS\1\0\0\0\1\0\0\0", 12)
    + QByteArray("\xa6\x1f\0\0\5\0\0\0\6\0\0\0\1\0\0\0\xfe\xff\xff\xff\3\0\0\0\4\0\0\0\x08\0tile.jpg", 38);

class BoxwrightProgram : public testing::Test {
protected:
    std::string file(const char* name) const { return folder.file(name); }
    QString path(const char* name) const { return QString::fromStdString(folder.file(name)); }

    TempFolder folder { "boxwright" };
};

// An -o that exists and is not a regular file, directly or behind a link, is refused before any
// work with its kind named; it is never written into, renamed or removed, and nothing is left
// beside it.
TEST_F(BoxwrightProgram, TargetsThatAreNotRegularFilesAreRefusedUntouched)
{
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make; // makes the node at the path
        const char* kind;
        bool needsRoot;
    };
    const Case cases[] = {
        { "FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "a FIFO", false },
        { "socket", makeSocketNode, "a socket", false },
        { "character device",
            [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
            "a character device", true },
        { "folder",
            [](const std::string& p) {
                return fs::create_directory(p) && ::mkfifo((p + "/inside").c_str(), 0644) == 0;
            },
            "a folder", false },
        { "link to a FIFO",
            [](const std::string& p) {
                return ::mkfifo((p + ".real").c_str(), 0644) == 0 && ::symlink((p + ".real").c_str(), p.c_str()) == 0;
            },
            "a FIFO", false },
    };
    writeBytes(file("data.xml"), boxDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0) {
            std::printf("row \"%s\" skipped: making a device node needs root\n", c.name);
            continue;
        }
        const std::string node = file((std::string("node-") + std::to_string(&c - cases)).c_str());
        ASSERT_TRUE(c.make(node));
        const FileNode before = fileNode(node), beforeReal = fileNode(node + ".real");
        const std::vector<std::string> namesBefore = namesBelow(folder.path());
        for (const char* document : { "data.xml", "missing.xml" }) {
            const programprocess::Run run = runBoxwright({ "-i", path(document), "-o", QString::fromStdString(node) });
            EXPECT_FALSE(run.crashed);
            EXPECT_EQ(run.exitCode, 1);
            // The target is looked at first: a missing document is not what is reported.
            EXPECT_TRUE(
                run.error.startsWith(QByteArray::fromStdString(node) + ":0: is not a regular file (" + c.kind + ")"))
                << document << ": " << run.error.constData();
            EXPECT_EQ(fileNode(node), before);
            EXPECT_EQ(fileNode(node + ".real"), beforeReal);
            EXPECT_EQ(namesBelow(folder.path()), namesBefore);
        }
    }
}

// Names that give no file are refused before any work with what is wrong with them: an empty -o or
// -i (both said "the path or its links cannot be followed" or named no file), and an -o whose name
// is longer than a file name may be (the same words, not the length). Nothing is written.
TEST_F(BoxwrightProgram, NamesThatGiveNoFileAreRefusedWithWhatIsWrong)
{
    writeBytes(file("data.xml"), boxDocument());
    const QString tooLong = path("") + QString(256, 'b');
    const struct {
        QString document;
        QString target;
        QByteArray error;
    } cases[] = {
        { path("data.xml"), "", "Boxwright: the box set file (-o) has an empty name; nothing is written" },
        { "", path("out.bbs"), "Boxwright: the POI document (-i) has an empty name; nothing is read" },
        { path("data.xml"), tooLong, tooLong.toLocal8Bit() + ":0: cannot be written: its name is too long" },
    };
    const std::vector<std::string> namesBefore = namesBelow(folder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.constData());
        const programprocess::Run run = runBoxwright({ "-i", c.document, "-o", c.target });
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.error, c.error + "\n");
        EXPECT_EQ(namesBelow(folder.path()), namesBefore);
    }
}

// An -o that the user may not write (in a folder where the user may make files) is refused before any
// work with the system's reason and stays as it was; as root the tool runs as a user without root's
// rights.
TEST_F(BoxwrightProgram, ATargetTheUserMayNotWriteIsRefusedUntouched)
{
    if (!UnprivilegedUser::mayReach(BOXWRIGHT_PROGRAM))
        GTEST_SKIP() << "the user without root's rights cannot reach " << BOXWRIGHT_PROGRAM;
    writeBytes(file("data.xml"), boxDocument());
    writeBytes(file("old.bbs"), "the earlier box set");
    ASSERT_EQ(::chmod(file("old.bbs").c_str(), 0444), 0);
    ASSERT_TRUE(UnprivilegedUser::openToEveryone(folder.path().string()));
    const FileNode before = fileNode(file("old.bbs"));
    const std::vector<std::string> namesBefore = namesBelow(folder.path());
    programprocess::Run run;
    {
        UnprivilegedUser user;
        ASSERT_TRUE(user.active()) << "root could not give up its rights";
        run = runBoxwright({ "-i", path("data.xml"), "-o", path("old.bbs") });
    }
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    const QByteArray reason = ":0: cannot be written: Permission denied";
    EXPECT_TRUE(run.error.startsWith(QByteArray::fromStdString(file("old.bbs")) + reason)) << run.error.constData();
    EXPECT_EQ(fileNode(file("old.bbs")), before);
    EXPECT_EQ(namesBelow(folder.path()), namesBefore);
}

// An -i that is not a regular file is refused unopened with its kind, within moments (a FIFO is not
// waited on); one that cannot be opened says why. No box set is written.
TEST_F(BoxwrightProgram, DocumentsThatCannotBeReadAreRefusedWithTheirNameAndReason)
{
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make; // makes the node at the path
        const char* reason; // after "<-i path>:0: "
    };
    const Case cases[] = {
        { "FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
            "is not a regular file (a FIFO); it is not read" },
        { "link to a FIFO",
            [](const std::string& p) {
                return ::mkfifo((p + ".real").c_str(), 0644) == 0 && ::symlink((p + ".real").c_str(), p.c_str()) == 0;
            },
            "is not a regular file (a FIFO); it is not read" },
        { "socket", makeSocketNode, "is not a regular file (a socket); it is not read" },
        { "folder", [](const std::string& p) { return fs::create_directory(p); },
            "is not a regular file (a folder); it is not read" },
        { "missing", [](const std::string&) { return true; }, "cannot be opened: No such file or directory" },
        { "link to itself", [](const std::string& p) { return ::symlink(p.c_str(), p.c_str()) == 0; },
            "cannot be opened: Too many levels of symbolic links" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string node = file((std::string("in-") + std::to_string(&c - cases)).c_str());
        ASSERT_TRUE(c.make(node));
        const programprocess::Run run = runBoxwright({ "-i", QString::fromStdString(node), "-o", path("out.bbs") });
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.error, QByteArray::fromStdString(node) + ":0: " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(file("out.bbs")));
    }
    // A file under a folder that is a file; the system's own device.
    writeBytes(file("data.xml"), boxDocument());
    const programprocess::Run run = runBoxwright({ "-i", path("data.xml") + "/x", "-o", path("out.bbs") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.error, (path("data.xml") + "/x:0: cannot be opened: Not a directory\n").toLocal8Bit());
    const programprocess::Run device = runBoxwright({ "-i", "/dev/null", "-o", path("out.bbs") });
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_EQ(device.error, QByteArray("/dev/null:0: is not a regular file (a character device); it is not read\n"));
    EXPECT_FALSE(fs::exists(file("out.bbs")));
}

// A POI document that costs the XML parser far more than its size is refused before it is parsed,
// with its line and the limit, in well under a second; no box set is written.
TEST_F(BoxwrightProgram, HostileDocumentsAreRefusedWithTheirLineAndLimit)
{
    const struct {
        const char* name;
        QByteArray document;
        const char* reason;
    } cases[] = {
        { "entities", hostilexml::amplification("POIDocument", "POIElement"),
            ":3: declares an entity (<!ENTITY>); documents with entities are not read\n" },
        { "attributes", hostilexml::attributeFlood("POIDocument", "POIElement"),
            ":3: more than 256 attributes on one element\n" },
        // The document streams into the reader: the map part read before the refusal is not written.
        { "attributes after a whole map part",
            [] {
                QByteArray document = boxDocument();
                document.chop(int(qstrlen("</POIDocument>\n")));
                document += "  <POIElement";
                for (int i = 0; i < 300; ++i)
                    document += " a" + QByteArray::number(i) + "=\"1\"";
                return document + "/>\n</POIDocument>\n";
            }(),
            ":35: more than 256 attributes on one element\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file("data.xml"), c.document);
        QElapsedTimer timer;
        timer.start();
        const programprocess::Run run = runBoxwright({ "-i", path("data.xml"), "-o", path("out.bbs") });
        EXPECT_LT(timer.elapsed(), 5000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.error, (path("data.xml") + c.reason).toLocal8Bit());
        EXPECT_FALSE(fs::exists(file("out.bbs")));
    }
}

// -o naming the document itself, however it is spelt or linked, is refused and the document stays
// byte for byte; a real box set goes elsewhere.
TEST_F(BoxwrightProgram, AnOutputThatIsTheDocumentIsRefused)
{
    const QByteArray document = boxDocument();
    writeBytes(file("data.xml"), document);
    fs::create_directory(file("sub"));
    fs::create_symlink("data.xml", file("link.bbs"));
    fs::create_hard_link(file("data.xml"), file("hard.bbs"));
    const QString folderText = QString::fromStdString(folder.path().string());
    const QString cases[] = {
        path("data.xml"),
        folderText + "/./data.xml",
        folderText + "/sub/../data.xml",
        folderText + "//data.xml",
        path("link.bbs"),
        path("hard.bbs"),
    };
    const std::vector<std::string> namesBefore = namesBelow(folder.path());
    for (const QString& target : cases) {
        SCOPED_TRACE(target.toStdString());
        const programprocess::Run run = runBoxwright({ "-i", path("data.xml"), "-o", target });
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.error.startsWith((target + ":0: is the POI document itself").toLocal8Bit()))
            << run.error.constData();
        EXPECT_EQ(readBytes(file("data.xml")), document);
        EXPECT_EQ(namesBelow(folder.path()), namesBefore);
    }
    // The document named through a link as input, written to a file of its own.
    const programprocess::Run run = runBoxwright({ "-i", path("link.bbs"), "-o", path("out.bbs") });
    EXPECT_EQ(run.exitCode, 0) << run.error.constData();
    EXPECT_EQ(readBytes(file("out.bbs")), kBoxSet);
    EXPECT_EQ(readBytes(file("data.xml")), document);
}

// The box set replaces an old one through a fresh temporary: a link stays a link and its target
// takes the set, the old file's permissions stay, and a file with the old temporary name beside
// the target is neither read nor removed nor followed.
TEST_F(BoxwrightProgram, TheBoxSetReplacesOnlyItsTargetKeepingLinksAndModes)
{
    writeBytes(file("data.xml"), boxDocument());
    fs::create_directory(file("real"));
    writeBytes(file("real/boxes.bbs"), "old box set");
    ::chmod(file("real/boxes.bbs").c_str(), 0640);
    fs::create_symlink("real/boxes.bbs", file("link.bbs"));
    writeBytes(file("victim"), "victim's bytes");
    for (const char* planted : { "link.bbs.part", "real/boxes.bbs.part", "real/boxes.bbs.XXXXXX" })
        fs::create_symlink(file("victim"), file(planted));

    const programprocess::Run run = runBoxwright({ "-i", path("data.xml"), "-o", path("link.bbs") });
    EXPECT_EQ(run.exitCode, 0) << run.error.constData();
    EXPECT_TRUE(fs::is_symlink(file("link.bbs")));
    EXPECT_EQ(readBytes(file("real/boxes.bbs")), kBoxSet);
    struct stat st { };
    ASSERT_EQ(::stat(file("real/boxes.bbs").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(file("victim")), QByteArray("victim's bytes"));
    EXPECT_EQ(namesBelow(folder.path()),
        (std::vector<std::string> { "data.xml", "link.bbs", "link.bbs.part", "real", "real/boxes.bbs",
            "real/boxes.bbs.XXXXXX", "real/boxes.bbs.part", "victim" }));
}

// A line whose value means nothing is refused with its number, and nothing is written.
TEST_F(BoxwrightProgram, ElementsWithoutUsableValuesAreRefusedWithTheirLine)
{
    // A refused value is repeated by its first 40 characters (cut between characters) and its length,
    // where a nameStr of megabytes was repeated whole on one line.
    const QByteArray forty = QByteArray(38, 'n') + ";1";
    const QByteArray umlauts = QString(60, QChar(0xe4)).toUtf8() + ";1";
    const QByteArray megabyte = QByteArray(1 << 20, 'm') + ";1";
    const QByteArray letters = QByteArray(1 << 20, 'x');
    const struct {
        const char* name;
        QByteArray document;
        int line;
        QByteArray reason;
    } cases[] = {
        { "empty file name", boxDocument("8102", "5", "6", ";1;-2;3;4"), 6, "nameStr without a file name: ;1;-2;3;4" },
        { "forty characters", boxDocument("8102", "5", "6", forty.constData()), 6,
            "nameStr without four bounds: " + forty },
        { "sixty-two characters of two bytes", boxDocument("8102", "5", "6", umlauts.constData()), 6,
            "nameStr without four bounds: " + QString(40, QChar(0xe4)).toUtf8() + "... (62 characters)" },
        { "a megabyte", boxDocument("8102", "5", "6", megabyte.constData()), 6,
            "nameStr without four bounds: " + QByteArray(40, 'm') + "... (1048578 characters)" },
        { "a megabyte of limit", boxDocument("8102", letters.constData(), "6"), 8,
            "upperVisibilityLimit is not a whole number: \"" + QByteArray(40, 'x') + "... (1048576 characters)\"" },
        { "upper limit x", boxDocument("8102", "x", "6"), 8, "upperVisibilityLimit is not a whole number: \"x\"" },
        { "lower limit x", boxDocument("8102", "5", "x"), 9, "lowerVisibilityLimit is not a whole number: \"x\"" },
        { "empty upper limit", boxDocument("8102", "", "6"), 8, "upperVisibilityLimit is not a whole number: \"\"" },
        { "type 81x2", boxDocument("81x2"), 4, "type is not a whole number: \"81x2\"" },
        { "limit past 32 bits", boxDocument("8102", "5", "4294967296"), 9,
            "lowerVisibilityLimit is not a whole number: \"4294967296\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file("data.xml"), c.document);
        const programprocess::Run run = runBoxwright({ "-i", path("data.xml"), "-o", path("out.bbs") });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.error, (path("data.xml") + ":" + QString::number(c.line) + ": ").toLocal8Bit() + c.reason + "\n");
        EXPECT_FALSE(fs::exists(file("out.bbs")));
    }
    // Blanks around a number are no fault.
    writeBytes(file("data.xml"), boxDocument(" 8102 ", "5\n", "6"));
    const programprocess::Run run = runBoxwright({ "-i", path("data.xml"), "-o", path("out.bbs") });
    EXPECT_EQ(run.exitCode, 0) << run.error.constData();
    EXPECT_EQ(readBytes(file("out.bbs")), kBoxSet);
}

// Any other command line opens the window; without a display Boxwright says so and ends with 1
// instead of Qt's abort.
TEST_F(BoxwrightProgram, TheWindowWithoutADisplaySaysSo)
{
    const struct {
        const char* name;
        QStringList arguments;
        QStringList set;
        const char* display;
    } cases[] = {
        { "no arguments, no DISPLAY", {}, {}, "DISPLAY is not set" },
        { "half a batch line, no DISPLAY", { "-i", "data.xml" }, {}, "DISPLAY is not set" },
        { "a display that is not there", {}, { "DISPLAY=:4711" }, "DISPLAY is \":4711\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const programprocess::Run run
            = runBoxwright(c.arguments, { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY" }, c.set);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.error.startsWith("Boxwright: the window needs a display, and none could be opened"))
            << run.error.constData();
        EXPECT_TRUE(run.error.contains(c.display)) << run.error.constData();
        EXPECT_TRUE(run.error.contains("Boxwright -i <POI document> -o <box set file>")) << run.error.constData();
    }
}

} // namespace boxwright_program_test
