// The photo mapper dialog as it is seen while a user works in it: after pictures are added, their
// positions computed and a picture's details opened, every column shows its header and its cells
// whole (the date and time of a picture among them).
#include "OrbelGUI/objectmanager/tests/ObjectManagerTestSupport.h"
#include "OrbelGUI/pathtools/PathMapperDialog.h"
#include "OrbelGUI/pathtools/tests/TimedPictures.h"
#include "app/Prompt.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeTexts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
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
        return phototest::timedPicture(folder, name, kStart.addSecs(seconds));
    }
    // A line of three points 100 s apart, eastwards from 9 E, 49.6 N.
    Path* timedLine() { return phototest::timedLine(manager, kStart); }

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
