// The photo mapper dialog as it is seen while a user works in it: after pictures are added, their
// positions computed and a picture's details opened, every column shows its header and its cells
// whole (the date and time of a picture among them).
#include "OrbelGUI/objectmanager/tests/ObjectManagerTestSupport.h"
#include "OrbelGUI/pathtools/PathMapperDialog.h"
#include "app/Prompt.h"
#include "photos/ExifWriter.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeTexts.h"

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace photo_mapper_texts_test {

// The file dialog answers the pictures; every box is answered with its default.
class PictureFilesPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        return QMessageBox::Ok;
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return files; }
    QStringList files;
};

const QDateTime kStart(QDate(2008, 7, 14), QTime(10, 0, 0), Qt::UTC);

class PhotoMapperTextsTest : public ObjectManagerFixture {
protected:
    void SetUp() override
    {
        ObjectManagerFixture::SetUp();
        before = setPrompter(&prompter);
    }
    void TearDown() override
    {
        setPrompter(before);
        ObjectManagerFixture::TearDown();
    }
    // A picture taken at the start plus seconds (its EXIF original date).
    QString picture(const char* name, int seconds)
    {
        const QString plain = QString::fromStdString(folder.file("plain.jpg"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(plain, "JPEG");
        ExifData data;
        const QByteArray date = kStart.addSecs(seconds).toString("yyyy:MM:dd HH:mm:ss").toLatin1();
        TiffTag* tag = TiffTag::create(2, date.size() + 1, 0x9003);
        for (int i = 0; i < date.size(); ++i)
            tag->setByte(i, static_cast<uint8_t>(date[i]));
        data.add(ExifData::Exif, tag);
        const QString path = QString::fromStdString(folder.file(name));
        EXPECT_TRUE(ExifWriter().write(QFile::encodeName(plain).toStdString(), QFile::encodeName(path).toStdString(), data));
        return path;
    }
    // A line of three points 100 s apart, eastwards from 9 E, 49.6 N.
    Path* timedLine()
    {
        auto* path = new Path(Path::lineType);
        path->setName("Tour");
        manager->addObject(path);
        for (int i = 0; i < 3; ++i) {
            PathPoint p;
            P2D map;
            CoordManager::instance()->geoToMap(P2D(9.0 + 0.01 * i, 49.6), map);
            p.setPosition(map);
            p.setGeoPosition(P2D(9.0 + 0.01 * i, 49.6));
            p.setDateTime(kStart.addSecs(100 * i));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        return path;
    }

    // What the user sees once the views have laid themselves out.
    static std::string cutTexts(const QWidget* dialog)
    {
        QTest::qWait(20);
        return wholetexts::cutTexts(dialog).join("\n").toStdString();
    }

    TempFolder folder { "photomappertexts" };
    PictureFilesPrompter prompter;
    Prompter* before = nullptr;
};

TEST_F(PhotoMapperTextsTest, EveryColumnShowsItsTextsWholeAsTheUserGoesOn)
{
    prompter.files = QStringList { picture("Gipfelkreuz.jpg", 50), picture("Rast.jpg", 150) };
    PathMapperDialog dialog(nullptr, nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    dialog.setPath(timedLine());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(cutTexts(&dialog), "") << "empty";

    QTest::mouseClick(dialog.buttonAdd, Qt::LeftButton);
    ASSERT_EQ(dialog.fileModel->rowCount(), 2);
    EXPECT_EQ(cutTexts(&dialog), "") << "pictures added";

    QTest::mouseClick(dialog.buttonMap, Qt::LeftButton);
    ASSERT_TRUE(dialog.positionsComputed());
    EXPECT_EQ(cutTexts(&dialog), "") << "positions computed";

    QTest::mouseClick(dialog.buttonDetails, Qt::LeftButton);
    const QRect firstRow = dialog.fileView->visualRect(dialog.fileModel->index(0, 0));
    QTest::mouseClick(dialog.fileView->viewport(), Qt::LeftButton, Qt::NoModifier, firstRow.center());
    ASSERT_GT(dialog.tagModel->rowCount(), 0);
    EXPECT_EQ(cutTexts(&dialog), "") << "details shown";
}

} // namespace photo_mapper_texts_test
