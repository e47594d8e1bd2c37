/*
 * Checks a writer that puts map parts into an XML file as points of interest, along with the error
 * text it keeps. A document moves through stages that the tests walk in order: open, define at
 * least one layer, write the header, write parts, close. A call made at the wrong stage or with
 * bad values returns false and leaves a message in lastError, and later calls still work. Since
 * messages also go to stdout, the tests capture it while they provoke them. The files land in a
 * temporary folder and are read back as bytes.
 */
#include "mobileexport/POIDocumentWriter.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>

namespace {

struct MetresCase {
    double degrees;
    const char* metres;
};

class DegreesToMetres : public ::testing::TestWithParam<MetresCase> { };

// Adding 0.5 and then cutting is lopsided below zero: 2.5 m becomes 3.0 and gives 3, while -2.7 m
// becomes -2.2 and gives -2. A million degrees is about 1.1e11 m, so the last two cases expect the
// limits of a 32-bit integer instead of a wrapped number.
TEST_P(DegreesToMetres, RoundsHalfUpAndCutsTowardZero)
{
    EXPECT_EQ(POIDocumentWriter::degreesToMetresText(GetParam().degrees).toStdString(), GetParam().metres);
}

// One degree is 111194.93 m; the product plus 0.5 is cut toward zero, not floored.
INSTANTIATE_TEST_SUITE_P(Values, DegreesToMetres,
    ::testing::Values(MetresCase { 1.0, "111195" }, MetresCase { -1.0, "-111194" }, MetresCase { 0.0, "0" },
        MetresCase { 2.0 * 180.0 / 20015086.79602057, "2" }, MetresCase { 2.5 * 180.0 / 20015086.79602057, "3" },
        MetresCase { -2.7 * 180.0 / 20015086.79602057, "-2" }, MetresCase { 180.0, "20015087" },
        MetresCase { -180.0, "-20015086" }, MetresCase { 1.0e6, "2147483647" }, MetresCase { -1.0e6, "-2147483648" }));

TEST(POIDocumentWriter, LastErrorReplacesTheOneBeforeAndIsPrinted)
{
    POIDocumentWriter writer;
    EXPECT_FALSE(writer.hasError());
    testing::internal::CaptureStdout();
    writer.setLastError(QStringLiteral("File not open."));
    writer.setLastError(QStringLiteral("Not in data-mode."));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(writer.hasError());
    EXPECT_EQ(writer.lastError(), QStringLiteral("Not in data-mode."));
    EXPECT_EQ(printed, "File not open.\nNot in data-mode.\n");
}

QByteArray readPoiFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // Opened without text translation, so line ends arrive as they were written. A file that
    // cannot be opened gives an empty array, which then fails the comparison with the expected
    // header or ending.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(POIDocumentWriter, WritesHeaderAndFourCornersPerPartWithEscapedUtf8Names)
{
    TempFolder folder("poi");
    const std::string path = folder.file("data.xml");
    POIDocumentWriter writer;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(writer.open(QString::fromStdString(path)));
    // The refused second open leaves the first document open, so the layers below still go into
    // it.
    EXPECT_FALSE(writer.open(QString::fromStdString(path))); // "File already opened."
    EXPECT_EQ(writer.lastError(), QStringLiteral("File already opened."));
    // Levels come in the order 2, 0, 1, which shows that the header keeps the order of definition.
    // Each type is 8101 plus the level, giving 8103, 8101, 8102, and the resolutions 20, 5, 10
    // stay in step with them.
    ASSERT_TRUE(writer.defineLayer(2, 20, 100, 10));
    ASSERT_TRUE(writer.defineLayer(0, 5, 100, 10));
    ASSERT_TRUE(writer.defineLayer(1, 10, 7, 7));
    ASSERT_TRUE(writer.writeHeader());
    ASSERT_TRUE(
        writer.writeMapPart(0, BBox2D(P2D(10, 50), P2D(10.5, 50.25)), QStringLiteral("/tmp/Anna & Jörg/t.jpg")));
    // Level 5 is below the refused 16 but was not defined. The refusal does not spoil the
    // document: close still succeeds because one part was written.
    EXPECT_FALSE(writer.writeMapPart(5, BBox2D(P2D(0, 0), P2D(1, 1)), QStringLiteral("x")));
    EXPECT_EQ(writer.lastError(), QStringLiteral("Part of not defined layer."));
    ASSERT_TRUE(writer.close());
    // Ends the capture and drops its text. gtest allows one stdout capture at a time, so one left
    // running would break the next test that starts its own.
    testing::internal::GetCapturedStdout();
    const QByteArray text = readPoiFile(path);
    const QByteArray header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<POIDocument>\n  <Config>\n"
                              "  <coordinateSystem>1</coordinateSystem>\n  <typeResolutionMapping>\n"
                              "  <poiTypeList>8103,8101,8102</poiTypeList>\n"
                              "  <resolutionList>20,5,10</resolutionList>\n"
                              "  </typeResolutionMapping>\n  </Config>\n\n";
    ASSERT_TRUE(text.startsWith(header)) << text.toStdString();
    // The path is followed by west, south, east and north in metres. West is 10 degrees or
    // 1111949.27 m, which gives 1111949; east is 10.5 degrees or 1167546.73 m, which gives
    // 1167547.
    const QByteArray name = QStringLiteral("/tmp/Anna &amp; Jörg/t.jpg;1111949;5559746;1167547;5587545").toUtf8();
    EXPECT_EQ(text.count("      <name nameStr=\"" + name + "\"/>\n"), 4);
    EXPECT_EQ(text.count("    <type>8101</type>\n"), 4);
    EXPECT_EQ(text.count("    <upperVisibilityLimit>10</upperVisibilityLimit>\n"), 4);
    EXPECT_EQ(text.count("    <lowerVisibilityLimit>100</lowerVisibilityLimit>\n"), 4);
    const int sw = text.indexOf("<longitude>1111949</longitude>\n    <latitude>5559746</latitude>");
    const int se = text.indexOf("<longitude>1167547</longitude>\n    <latitude>5559746</latitude>");
    const int ne = text.indexOf("<longitude>1167547</longitude>\n    <latitude>5587545</latitude>");
    const int nw = text.indexOf("<longitude>1111949</longitude>\n    <latitude>5587545</latitude>");
    // indexOf returns -1 for a corner that is missing, so this chain proves that all four exist as
    // well as their order, counter-clockwise from the south-west.
    EXPECT_TRUE(sw > 0 && sw < se && se < ne && ne < nw);
    EXPECT_TRUE(text.endsWith("  </POIElement>\n</POIDocument>\n"));
    EXPECT_FALSE(text.contains('\r'));
}

TEST(POIDocumentWriter, RefusesMisuseWithItsMessages)
{
    TempFolder folder("poi");
    POIDocumentWriter writer;
    testing::internal::CaptureStdout();
    // The arguments are valid ones, so the refusal comes from the stage alone.
    EXPECT_FALSE(writer.defineLayer(0, 5, 10, 10));
    EXPECT_EQ(writer.lastError(), QStringLiteral("File not open."));
    EXPECT_FALSE(writer.writeMapPart(0, BBox2D(), QString()));
    EXPECT_EQ(writer.lastError(), QStringLiteral("Not in data-mode."));
    ASSERT_TRUE(writer.open(QString::fromStdString(folder.file("a.xml"))));
    EXPECT_FALSE(writer.writeHeader());
    EXPECT_EQ(writer.lastError(), QStringLiteral("No layer defined. At least 1 is required!"));
    // As unsigned, -1 wraps to 4294967295 and meets the same limit as 16. A lower limit of 9
    // against an upper one of 10 is refused, while equal limits pass, as the definition after the
    // loop shows. That definition also proves that no refused row has taken level 0.
    const struct {
        unsigned level;
        int mpp, lower, upper;
        const char* error;
    } layerCases[] = { { 16, 5, 10, 10, "Layer-Level out of Range." },
        { unsigned(-1), 5, 10, 10, "Layer-Level out of Range." }, { 0, 0, 10, 10, "Meter Per Pixel too small." },
        { 0, 5, 10, 0, "Min / Max - Dists wrong." }, { 0, 5, 9, 10, "Min / Max - Dists wrong." } };
    for (const auto& c : layerCases) {
        EXPECT_FALSE(writer.defineLayer(c.level, c.mpp, c.lower, c.upper)) << c.error;
        EXPECT_EQ(writer.lastError(), QString(c.error));
    }
    ASSERT_TRUE(writer.defineLayer(0, 5, 10, 10));
    EXPECT_FALSE(writer.defineLayer(0, 5, 10, 10));
    EXPECT_EQ(writer.lastError(), QStringLiteral("Layer already defined."));
    ASSERT_TRUE(writer.writeHeader());
    EXPECT_FALSE(writer.defineLayer(1, 5, 10, 10));
    EXPECT_EQ(writer.lastError(), QStringLiteral("Already at the data."));
    // Ended without parts: false, but the document is closed and the writer reusable.
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.state(), 0);
    // The header ends with an empty line, so without parts the closing tag follows it directly.
    EXPECT_TRUE(readPoiFile(folder.file("a.xml")).endsWith("\n\n</POIDocument>\n"));
    EXPECT_TRUE(writer.open(QString::fromStdString(folder.file("b.xml"))));
    // Closing before the header has its own message, yet it also releases the file: the same
    // writer opens the next one at once.
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.lastError(), QStringLiteral("File not complete."));
    EXPECT_TRUE(writer.open(QString::fromStdString(folder.file("c.xml"))));
    writer.close();
    testing::internal::GetCapturedStdout();
}

} // namespace
