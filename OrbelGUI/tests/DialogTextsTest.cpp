// The dialogs of a fixed size and the ribbon's tabs in the program on the demo installation, in the
// fonts the program ships, opened as a user opens them (the ribbon's buttons, the mobile device
// choice): every text of them whole where it is seen. The GPS assistant on the pages a user steps
// through, with its picture; the photo portal dialog; the sun position window; the photo mapper
// with pictures added; the Garmin map export with its target path on a removable drive; the
// project description with its tool bar's pictures; the ribbon's tab titles from the smallest
// window up.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathMapperDialog.h"
#include "devices/WinGPS_Assistent.h"
#include "engine3d/sunlight/WSunlight.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"
#include "mobileexport/WinMobileSelect.h"
#include "photos/ExifWriter.h"
#include "photos/WinLocr.h"
#include "testsupport/TempFolder.h"
#include "testsupport/WholeTexts.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace dialog_texts_test {

using namespace mainwindowtest;
using viewtest::within;

// Shows the modal dialogs that the program runs, lets the case look at each while it is shown, and
// closes it; the file dialogs answer the files set.
class LookingPrompter : public CancellingPrompter {
public:
    int execDialog(QDialog* dialog) override
    {
        dialog->show();
        if (QTest::qWaitForWindowExposed(dialog)) {
            settle();
            ++looked;
            if (look)
                look(dialog);
        }
        dialog->hide();
        return QDialog::Rejected;
    }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override { return files; }
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }
    std::function<void(QDialog*)> look;
    QStringList files;
    int looked = 0;
};

std::string cutTexts(const QWidget* window)
{
    LookingPrompter::settle();
    return wholetexts::cutTexts(window).join("\n").toStdString();
}

class DialogTextsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        static TempFolder user("dialogtexts");
        // A Garmin device on a removable drive, mounted where desktops mount them.
        drive = QString::fromStdString(user.file("media/wanderer/GARMIN OREGON"));
        ASSERT_TRUE(QDir().mkpath(drive + "/Garmin/CustomMaps"));
        QFile description(drive + "/Garmin/GarminDevice.xml");
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        ::setenv("VENTORA_REMOVABLE_DRIVES", drive.toLocal8Bit().constData(), 1);
        pictures = QString::fromStdString(user.file("pictures"));
        ASSERT_TRUE(QDir().mkpath(pictures));
        w = mainWindowOnTheDemo(user, { { "GARMINGPSMAPEXPORT", "True" } });
        if (!w)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        w->resize(1060, 807);
        ASSERT_TRUE(showActive(w));
        previous = setPrompter(&prompter);
        GeoObjectManager::instance()->deleteAll();
    }
    void TearDown() override
    {
        if (previous)
            setPrompter(previous);
        ::unsetenv("VENTORA_REMOVABLE_DRIVES");
    }

    // Clicks a ribbon tab's title and then one of its buttons, as the user does.
    void ribbon(QWidget* tab, QAbstractButton* button)
    {
        QTabBar* bar = w->Ribbon->ribbonTabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(w->Ribbon->indexOf(tab)).center());
        ASSERT_EQ(w->Ribbon->currentWidget(), tab);
        click(button);
    }
    static void click(QAbstractButton* button)
    {
        ASSERT_TRUE(within([&] { return button->isVisible(); })) << button->objectName().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        const QPoint at
            = qobject_cast<QRadioButton*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
        LookingPrompter::settle();
    }
    // A picture taken on 21 June 2008 at the given hour, by its EXIF original date.
    QString picture(const char* name, int hour) const
    {
        const QString plain = pictures + "/plain.jpg";
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(plain, "JPEG");
        ExifData data;
        const QByteArray date = QStringLiteral("2008:06:21 %1:05:09").arg(hour, 2, 10, QLatin1Char('0')).toLatin1();
        TiffTag* tag = TiffTag::create(2, date.size() + 1, 0x9003);
        for (int i = 0; i < date.size(); ++i)
            tag->setByte(i, static_cast<uint8_t>(date[i]));
        data.add(ExifData::Exif, tag);
        const QString path = pictures + "/" + name;
        EXPECT_TRUE(
            ExifWriter().write(QFile::encodeName(plain).toStdString(), QFile::encodeName(path).toStdString(), data));
        return path;
    }

    WinPyrel* w = nullptr;
    LookingPrompter prompter;
    Prompter* previous = nullptr;
    QString drive;
    QString pictures;
};

// The title of every tab whole, on the smallest window the program opens and wider.
TEST_F(DialogTextsTest, TheRibbonTabsStandWholeFromTheSmallestWindowUp)
{
    const QSize sizes[] = { QSize(640, 480), QSize(800, 600), QSize(900, 700), QSize(1060, 807), QSize(1400, 950) };
    for (const QSize& size : sizes) {
        w->resize(size);
        ASSERT_TRUE(within([&] { return w->size() == size; }));
        LookingPrompter::settle();
        QStringList cuts;
        wholetexts::checkTabBar(cuts, w->Ribbon->ribbonTabBar(), w->Ribbon->ribbonTabBar()->visibleRegion());
        EXPECT_EQ(cuts.join("\n").toStdString(), "") << size.width() << " px wide";
    }
}

TEST_F(DialogTextsTest, TheGpsAssistantOnThePagesAUserStepsThrough)
{
    ribbon(w->tab_Transfer, w->tb_transfer_mobile_devices);
    ASSERT_TRUE(w->mobileSelect->isVisible());
    click(w->mobileSelect->buttonNAVIBE);
    WinGPS_Assistent* assistant = w->gpsWindow;
    ASSERT_TRUE(within([&] { return assistant->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(assistant));
    Ui::GUI_GPS_Assistent& ui = assistant->ui;
    const auto look = [&](int page) {
        ASSERT_EQ(assistant->pageStack()->currentIndex(), page);
        EXPECT_EQ(cutTexts(assistant), "") << "page " << page;
        bool pictureShown = false;
        for (QLabel* label : assistant->pageStack()->currentWidget()->findChildren<QLabel*>())
            pictureShown = pictureShown || (label->isVisible() && !label->pixmap(Qt::ReturnByValue).isNull());
        EXPECT_TRUE(pictureShown) << "page " << page << ": no picture on the left";
    };
    look(0);
    click(ui.button_Continue);
    look(1);
    const struct {
        QRadioButton* choice;
        int page;
        QPushButton* back;
    } imports[] = { { ui.radio_ImportTrack, 2, ui.button_Back_2 }, { ui.radio_ImportRoute, 3, ui.button_Back_3 },
        { ui.radio_ImportPoint, 4, ui.button_Back_4 } };
    for (const auto& import : imports) {
        click(import.choice);
        click(ui.button_Continue_2);
        look(import.page);
        click(import.back);
    }
    click(ui.button_Cancel_2);
    EXPECT_FALSE(assistant->isVisible());
}

TEST_F(DialogTextsTest, ThePhotoPortalDialog)
{
    auto* point = new POI(0, 0);
    point->setName(QStringLiteral("Gipfelkreuz"));
    point->setPicFileName(2, picture("Gipfelkreuz.jpg", 12));
    point->setGeoPosition(P2D(9.25, 49.1));
    GeoObjectManager::instance()->addObject(point);
    point->setSelected(true);
    GeoObjectManager::instance()->sendSigObjectListChanged();
    prompter.look = [](QDialog* dialog) {
        ASSERT_NE(qobject_cast<WinLocr*>(dialog), nullptr);
        EXPECT_EQ(cutTexts(dialog), "");
    };
    ribbon(w->tab_Transfer, w->tb_transfer_online_locr);
    EXPECT_EQ(prompter.looked, 1);
}

TEST_F(DialogTextsTest, TheProjectDescriptionWithItsToolBarsPictures)
{
    prompter.look = [](QDialog* dialog) {
        ASSERT_EQ(dialog->objectName(), QStringLiteral("GUI_ProjectPropertiesDialog"));
        EXPECT_EQ(cutTexts(dialog), "");
        // The font box shows the family of the text whole, not cut at its left edge.
        auto* fonts = dialog->findChild<QComboBox*>(QStringLiteral("fontComboBox"));
        ASSERT_NE(fonts, nullptr);
        ASSERT_NE(fonts->lineEdit(), nullptr);
        EXPECT_LE(fonts->fontMetrics().horizontalAdvance(fonts->currentText()), fonts->lineEdit()->width() - 4)
            << fonts->currentText().toStdString();
        int buttons = 0;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->size() != QSize(30, 30))
                continue; // the button box's
            ++buttons;
            EXPECT_FALSE(button->icon().pixmap(24, 24).isNull())
                << button->objectName().toStdString() << " shows nothing";
        }
        EXPECT_EQ(buttons, 12);
    };
    ribbon(w->tab_Datei, w->tb_file_project_text);
    EXPECT_EQ(prompter.looked, 1);
}

TEST_F(DialogTextsTest, TheSunPositionWindow)
{
    ribbon(w->tab_Ansicht, w->tb_look_map_switch);
    ASSERT_TRUE(within([&] { return w->tb_look_map_light->isEnabled(); })) << "the 3D view";
    click(w->tb_look_map_light);
    WSunlight* sun = w->sunlightWindow();
    ASSERT_TRUE(within([&] { return sun->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sun));
    EXPECT_EQ(cutTexts(sun), "");
}

TEST_F(DialogTextsTest, ThePhotoMapperWithPicturesAdded)
{
    // A line drawn on the map, its page shown.
    WinObject* objects = w->objectPanel();
    objects->createLineAction->trigger();
    for (int i = 0; i < 3; ++i)
        emit w->sig2DPointPicked(P2D(3505000 + 300 * i, 5406000));
    ASSERT_EQ(GeoObjectManager::instance()->objectCount(), 1);
    prompter.files = QStringList { picture("Rast am Gipfelkreuz.jpg", 11), picture("Abstieg.jpg", 14) };
    prompter.look = [](QDialog* dialog) {
        auto* mapper = qobject_cast<PathMapperDialog*>(dialog);
        ASSERT_NE(mapper, nullptr);
        EXPECT_EQ(cutTexts(mapper), "") << "empty";
        QTest::mouseClick(mapper->buttonAdd, Qt::LeftButton);
        ASSERT_EQ(mapper->fileModel->rowCount(), 2);
        EXPECT_EQ(cutTexts(mapper), "") << "pictures added";
    };
    ribbon(w->tab_Transfer, w->tb_transfer_import_georef);
    EXPECT_EQ(prompter.looked, 1);
}

TEST_F(DialogTextsTest, TheGarminMapExportWithItsTargetPath)
{
    prompter.look = [this](QDialog* dialog) {
        auto* exportDialog = qobject_cast<WinMobileDeviceExportDialog*>(dialog);
        ASSERT_NE(exportDialog, nullptr);
        EXPECT_EQ(exportDialog->directoryTreeWidget->pathLabel->text().toStdString(),
            (drive + "/Garmin/CustomMaps").toStdString());
        EXPECT_EQ(cutTexts(exportDialog), "");
    };
    ribbon(w->tab_Transfer, w->tb_transfer_mobile_devices);
    click(w->mobileSelect->buttonGPS);
    click(w->mobileSelect->b_Garmin_Map2Mobile);
    EXPECT_EQ(prompter.looked, 1);
}

} // namespace dialog_texts_test
