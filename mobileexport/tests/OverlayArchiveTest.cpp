// The KMZ archive of a ground overlay on a disk that fills while it is written: the entry that does
// not fit fails, the archive commits nothing, the old file stays as it was and no temporary is left.
#include "mobileexport/OverlayArchive.h"

#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <random>
#include <vector>

namespace overlay_archive_test {

TEST(OverlayArchiveTest, AWriteThatFailsKeepsTheOldFileAndLeavesNoTemporary)
{
    TempFolder folder("overlayarchive");
    const QString path = QString::fromStdString(folder.file("Demo.kmz"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old map");
    }
    // Bytes that deflate cannot shrink, far more than the disk takes.
    std::vector<unsigned char> noise(256 * 1024);
    std::mt19937 random(7);
    for (unsigned char& byte : noise)
        byte = static_cast<unsigned char>(random());

    OverlayArchive archive(QFile::encodeName(path).toStdString());
    ASSERT_TRUE(archive.open(QDateTime(QDate(2009, 5, 1), QTime(12, 0))));
    {
        FileSizeLimit full(16 * 1024);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(archive.add("files/image_0_0.jpg", noise.data(), noise.size()));
    }
    EXPECT_FALSE(archive.add("doc.kml", "<kml/>", 6)) << "a spoilt archive takes no more entries";
    EXPECT_FALSE(archive.commit());

    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old map"));
    EXPECT_EQ(QDir(QString::fromStdString(folder.path().string()))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { "Demo.kmz" });
}

} // namespace overlay_archive_test
