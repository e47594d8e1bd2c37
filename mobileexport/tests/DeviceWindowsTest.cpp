/*
 * Checks three groups of windows: the folder tree chooser for PC and device, the colour adjustment
 * dialog, and the two widgets that hand files between PC and device. The tree and transfer cases
 * create real files under drive() and onDevice(), work the widgets through their public children
 * and slots, and then compare titles, paths and file contents. The dialog cases put their clicks
 * into the prompter's dialogScript, which acts while run() has the dialog open. Many steps reuse
 * one widget, so what an earlier step left behind is part of what the next one checks.
 */
#include "mobileexport/tests/BrowserFixture.h"

#include "engine3d/imagefiles/Picture.h"
#include "mobileexport/PDAWidget.h"
#include "mobileexport/SyncWidget.h"
#include "mobileexport/WinGammaAdjustment.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cstring>
#include <memory>

namespace {

using DirectoryTreesTest = BrowserTestBase;

// Reads column 0 of the top-level items in display order. Comparing the whole list fails on an
// extra root as well as on a missing one; contains() is for trees that may also show other drives
// of the machine.
QStringList topTitles(QtDirectoryBrowser* browser)
{
    QStringList list;
    for (int i = 0; i < browser->topLevelItemCount(); ++i)
        list << browser->topLevelItem(i)->text(0);
    return list;
}

// One widget goes through all the configurations in turn, so the case also shows what a new
// configure() clears (the tree, the selected path) and what it keeps (the storage-card
// restriction).
TEST_F(DirectoryTreesTest, ConfigureFillsEachOfTheFourTrees)
{
    ASSERT_TRUE(QDir().mkpath(drive() + "/Karten"));
    ASSERT_TRUE(writeFile(drive() + "/datei.txt", "x"));
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Storage Card\\Maps")));
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Windows")));
    // Names the device folder that counts as a storage card. It has to be set before the device is
    // listed, and is why "Windows", which exists beside it, is missing from the card listing
    // below.
    qputenv("VENTORA_CE_STANDIN_PROFILES", "SD=Storage Card");
    WinMobileExportDirectoryTrees trees;
    EXPECT_EQ(trees.directoryTreeWidget->objectName(), "directoryTreeWidget");
    EXPECT_EQ(trees.label->text(), "Ihr Zielpfad:");
    QtDirectoryBrowser* tree = trees.tree();
    EXPECT_TRUE(tree->displayDirectoriesOnly());
    EXPECT_FALSE(tree->copyPasteEnabled());

    trees.configure(WinMobileExportDirectoryTrees::TreeOnPc | WinMobileExportDirectoryTrees::FoldersOnly);
    EXPECT_EQ(trees.directoryTreeWidget->title(), "Ihr PC");
    // Looked up with contains() because the PC tree may hold further drives; the removable tree
    // below has exactly one root and is compared as a whole.
    EXPECT_TRUE(topTitles(tree).contains("/"));
    EXPECT_TRUE(topTitles(tree).contains(drive()));
    EXPECT_EQ(tree->dirFilter(), 1);

    trees.configure(WinMobileExportDirectoryTrees::TreeOnPc | WinMobileExportDirectoryTrees::RemovableMedia
        | WinMobileExportDirectoryTrees::FoldersOnly);
    EXPECT_EQ(trees.directoryTreeWidget->title(), "Ihre Wechseldatenträger");
    EXPECT_EQ(topTitles(tree), QStringList { drive() });
    auto* removable = static_cast<QtDirectoryBrowserItem*>(tree->topLevelItem(0));
    // Children are listed on opening. The drive also holds datei.txt, which FoldersOnly has to
    // leave out.
    removable->setOpen(true);
    EXPECT_EQ(titles(removable), QStringList { "Karten" }) << "folders only";

    // Selecting a folder shows its path; selectedPath returns exactly that.
    tree->setCurrentItem(child(removable, "Karten"));
    EXPECT_EQ(trees.pathLabel->text(), drive() + "/Karten");
    EXPECT_EQ(trees.selectedPath(), drive() + "/Karten");

    trees.configure(WinMobileExportDirectoryTrees::TreeOnDevice | WinMobileExportDirectoryTrees::FoldersOnly);
    EXPECT_EQ(trees.directoryTreeWidget->title(), "Ihr mobiles Gerät");
    // The PC folder selected a moment ago is forgotten with its tree, so a PC path cannot be taken
    // for a path on the device.
    EXPECT_EQ(trees.selectedPath(), "");
    EXPECT_EQ(topTitles(tree), QStringList { "Mobiles Gerät" });

    trees.configure(WinMobileExportDirectoryTrees::TreeOnDevice | WinMobileExportDirectoryTrees::RemovableMedia);
    EXPECT_EQ(trees.directoryTreeWidget->title(), "Ihre Speicherkarten bzw. Flashspeicher");
    auto* cards = static_cast<QtDirectoryBrowserItem*>(tree->topLevelItem(0));
    cards->setOpen(true);
    EXPECT_EQ(titles(cards), QStringList { "Storage Card" });

    // The storage-card restriction stays for later device trees; a device folder names the item.
    trees.setDevicePath("\\Storage Card\\");
    // The separator at the end is dropped on storing, so the root's title, its path and the child
    // path "\Storage Card\Maps" below carry no doubled one.
    EXPECT_EQ(trees.devicePath(), "\\Storage Card");
    trees.configure(WinMobileExportDirectoryTrees::TreeOnDevice);
    EXPECT_TRUE(tree->displayRemovableDrivesOnly());
    EXPECT_EQ(topTitles(tree), QStringList { "\\Storage Card" });
    auto* folder = static_cast<QtDirectoryBrowserItem*>(tree->topLevelItem(0));
    EXPECT_EQ(folder->path(), "\\Storage Card");
    folder->setOpen(true);
    tree->setCurrentItem(child(folder, "Maps"));
    EXPECT_EQ(trees.selectedPath(), "\\Storage Card\\Maps");

    // Both trees asked: the device tree is the one shown.
    trees.setDevicePath("");
    trees.configure(WinMobileExportDirectoryTrees::TreeOnPc | WinMobileExportDirectoryTrees::TreeOnDevice);
    // The device path was emptied first; with "\Storage Card" still set, the root would carry that
    // folder as its title, as it did above.
    EXPECT_EQ(topTitles(tree), QStringList { "Mobiles Gerät" });
}

// A configuration that hides the tree leaves the path label as it was, while one that shows the
// tree empties it.
TEST_F(DirectoryTreesTest, NoTreeKeepsTheLabelAndDevicePathsLoseOneSeparator)
{
    WinMobileExportDirectoryTrees trees;
    // isVisible() is false for a child as long as its window is not shown. Without this the hidden
    // check would pass for the wrong reason and the visible check after configure(0) would fail.
    trees.show();
    trees.setPathLabel("\\Storage Card\\Karten");
    trees.configure(16);
    EXPECT_FALSE(trees.directoryTreeWidget->isVisible());
    EXPECT_EQ(trees.selectedPath(), "\\Storage Card\\Karten");
    // 22 is 16 + 4 + 2, so the 16 that hid the tree above still does so with other bits set beside
    // it.
    trees.configure(22);
    EXPECT_EQ(trees.selectedPath(), "\\Storage Card\\Karten");
    trees.configure(0);
    EXPECT_TRUE(trees.directoryTreeWidget->isVisible());
    EXPECT_EQ(trees.selectedPath(), "");

    // One separator of either kind is cut from the end, not all of them: two trailing backslashes
    // leave one. A lone backslash becomes empty, and an empty path stays empty.
    const std::pair<const char*, const char*> paths[]
        = { { "\\Karten\\", "\\Karten" }, { "\\Karten\\\\", "\\Karten\\" }, { "/a/", "/a" }, { "", "" }, { "\\", "" } };
    for (const auto& [given, stored] : paths) {
        trees.setDevicePath(given);
        EXPECT_EQ(trees.devicePath(), stored) << given;
    }
    // The slot takes a pointer, and a null one reads back as an empty path.
    trees.slotSetPathLabel(nullptr);
    EXPECT_EQ(trees.selectedPath(), "");
    trees.clearTree();
    EXPECT_EQ(trees.tree()->topLevelItemCount(), 0);
}

// --- colour adjustment ---

PicturePtr gammaTestImage(int channels)
{
    // Fills a 20 by 10 picture with one colour, so a test may sample whichever pixel it likes. The
    // caller owns the result.
    auto image = std::make_unique<Picture>();
    image->allocate(channels, 20, 10);
    // The pixels lie one after another without padding between rows: pixel i starts at byte i *
    // channels, so pixel 3 starts at byte 9 with three channels and at byte 12 with four.
    for (size_t i = 0; i < size_t(20 * 10); ++i) {
        unsigned char* p = image->pixels + i * size_t(channels);
        // Three clearly different values, so that swapped channels show up in the comparisons.
        p[0] = 200; // red
        p[1] = 90; // green
        p[2] = 30; // blue
        // 77 is neither empty nor full, so an alpha that was reset to 0 or 255 would be noticed.
        if (channels == 4)
            p[3] = 77;
    }
    return image;
}

// A slider runs from 0 to 100 with 50 as neutral. The factor is (position - 50) / 100 and the
// field shows position - 50: position 75 gives 0.25 and the text "25".
TEST(GammaAdjustmentTest, FactorsFollowSlidersAndFields)
{
    WinGammaAdjustment dialog;
    EXPECT_EQ(dialog.windowTitle(), "Farbanpassung");
    const std::pair<int, double> positions[] = { { 0, -0.5 }, { 50, 0.0 }, { 75, 0.25 }, { 100, 0.5 } };
    for (const auto& [position, factor] : positions) {
        dialog.slider_brightness_all->setValue(position);
        dialog.slider_brightness_green->setValue(position);
        EXPECT_DOUBLE_EQ(dialog.getBrightnessAll(), factor);
        EXPECT_DOUBLE_EQ(dialog.getBrightnessGreen(), factor);
        EXPECT_EQ(dialog.lineEdit_brightness_all->text(), QString::number(position - 50));
    }
    // Typed values are clamped; a text that is no number counts as 0.
    dialog.slider_brightness_all->setValue(50);
    // Text and slider follow each other: 80 is beyond the limit of 50, so the slider goes to its
    // end at 100 and the field itself is rewritten to "50".
    dialog.lineEdit_brightness_all->setText("80");
    EXPECT_EQ(dialog.slider_brightness_all->value(), 100);
    EXPECT_EQ(dialog.lineEdit_brightness_all->text(), "50");
    dialog.lineEdit_brightness_all->setText("");
    EXPECT_EQ(dialog.slider_brightness_all->value(), 50);
    EXPECT_EQ(dialog.lineEdit_brightness_all->text(), "0");
    // -20 lies within the range and gives position 50 - 20 = 30. That also moves the slider off
    // its middle, so slotStandard() has something to put back.
    dialog.lineEdit_brightness_green->setText("-20");
    EXPECT_EQ(dialog.slider_brightness_green->value(), 30);
    dialog.slotStandard();
    EXPECT_EQ(dialog.slider_brightness_green->value(), 50);
}

// run() shows the dialog and answers whether the sliders ask for a change; writing to the pixels
// is left to applyToImage(). The same dialog serves all the runs, so slider positions carry over
// from one to the next unless they are reset.
TEST(GammaAdjustmentTest, RunShowsPreviewsAndAnswersWhetherSomethingChanges)
{
    BrowserPrompter prompter;
    WinGammaAdjustment dialog;
    for (int channels : { 3, 4 }) {
        PicturePtr image = gammaTestImage(channels);
        // QByteArray copies the bytes here, so this is a snapshot and not a view of the picture
        // that is changed later.
        const QByteArray before(reinterpret_cast<const char*>(image->pixels), int(image->byteCount()));
        QImage previewAtStart;
        prompter.dialogScript = [&](QDialog*) {
            // The mask removes the alpha byte of the QRgb. 0xc85a1e is 200, 90, 30, the colour
            // gammaTestImage() fills in.
            EXPECT_EQ(dialog.originalImage().pixel(3, 3) & 0xffffff, 0xc85a1eu) << "red, green and blue shown";
            previewAtStart = dialog.previewImage().copy();
            // The neutral adjustment rounds through brightness and tone: within a step of the original.
            const QRgb neutral = previewAtStart.pixel(3, 3);
            EXPECT_NEAR(qRed(neutral), 200, 2);
            EXPECT_NEAR(qGreen(neutral), 90, 2);
            EXPECT_NEAR(qBlue(neutral), 30, 2);
            // Position 80 is a brightness of +0.3, enough to lift red from about 200 past 210.
            dialog.slider_brightness_all->setValue(80);
            EXPECT_GT(qRed(dialog.previewImage().pixel(3, 3)), 210) << "the preview follows the slider";
            // The click ends the dialog from inside the script, and result() then holds what the
            // button decided.
            dialog.buttonOK->click();
            return dialog.result();
        };
        EXPECT_TRUE(dialog.run(image.get())) << channels;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image->pixels), int(image->byteCount())), before)
            << "run itself leaves the image alone";
        EXPECT_TRUE(dialog.applyToImage(image.get(), nullptr));
        EXPECT_GT(image->pixels[0], 200) << "brighter";
        if (channels == 4) {
            EXPECT_EQ(image->pixels[3], 77) << "alpha kept";
        }
        // Back to neutral for the picture with four channels, whose first preview has to be close
        // to the original again.
        dialog.slotStandard();
    }

    // "&Abbruch" restores the positions of the start and answers false.
    PicturePtr image = gammaTestImage(3);
    // 60 rather than the neutral 50, so that cancelling can be seen to restore the positions from
    // before the run and not the standard ones.
    dialog.slider_brightness_green->setValue(60);
    prompter.dialogScript = [&](QDialog*) {
        dialog.slider_brightness_green->setValue(10);
        dialog.slider_brightness_all->setValue(0);
        dialog.buttonCancel->click();
        return dialog.result();
    };
    EXPECT_FALSE(dialog.run(image.get()));
    EXPECT_EQ(dialog.slider_brightness_green->value(), 60);
    EXPECT_EQ(dialog.slider_brightness_all->value(), 50);

    // Neutral sliders: OK answers false, and applying changes nothing.
    dialog.slotStandard();
    prompter.dialogScript = [&](QDialog*) {
        dialog.buttonOK->click();
        return dialog.result();
    };
    // OK alone is not enough for true: with all sliders in the middle there is nothing to apply.
    EXPECT_FALSE(dialog.run(image.get()));
    const QByteArray before(reinterpret_cast<const char*>(image->pixels), int(image->byteCount()));
    EXPECT_TRUE(dialog.applyToImage(image.get(), nullptr));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image->pixels), int(image->byteCount())), before);
    // No picture gives false, whereas the neutral adjustment just above gives true although it
    // changes no byte.
    EXPECT_FALSE(dialog.applyToImage(nullptr, nullptr));
    // Outside a run the preview is not touched.
    dialog.slider_brightness_all->setValue(90);
    dialog.updatePreview();
}

// --- file transfer widgets ---

using TransferWidgetsTest = BrowserTestBase;

// The current item of the source pane is what gets copied, and the current item of the other pane
// decides the folder. Both are therefore set before each click.
TEST_F(TransferWidgetsTest, SyncWidgetCopiesBothWaysIntoTheSelectedFolders)
{
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Tracks")));
    ASSERT_TRUE(writeFile(onDevice("\\Tracks\\da.gpx"), "device"));
    ASSERT_TRUE(QDir().mkpath(drive() + "/Ablage"));
    ASSERT_TRUE(writeFile(drive() + "/hin.gpx", "pc"));
    SyncWidget window(nullptr, Qt::WindowFlags());
    EXPECT_EQ(window.size(), QSize(640, 480));
    QtDirectoryBrowser* pc = window.pcPane();
    QtDirectoryBrowser* device = window.devicePane();
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(pc->visibleColumns(), (std::vector<int> { 0, 1, 2, 4, 8 }));
    EXPECT_FALSE(pc->dragDropEnabled());
    ASSERT_EQ(topTitles(device), QStringList { "Mobiles Gerät" });
    // The PC pane can show several roots, so the test drive is searched by its title.
    QtDirectoryBrowserItem* drivePc = nullptr;
    for (int i = 0; i < pc->topLevelItemCount(); ++i)
        if (pc->topLevelItem(i)->text(0) == drive())
            drivePc = static_cast<QtDirectoryBrowserItem*>(pc->topLevelItem(i));
    ASSERT_NE(drivePc, nullptr);
    drivePc->setOpen(true);
    auto* deviceRoot = static_cast<QtDirectoryBrowserItem*>(device->topLevelItem(0));
    deviceRoot->setOpen(true);
    QtDirectoryBrowserItem* tracks = child(deviceRoot, "Tracks");
    tracks->setOpen(true);

    // ">>" with a device file selected on the right: into that file's folder, which is re-read.
    pc->setCurrentItem(child(drivePc, "hin.gpx"));
    device->setCurrentItem(child(tracks, "da.gpx"));
    window.btLeftToRightClicked();
    EXPECT_EQ(readFile(onDevice("\\Tracks\\hin.gpx")), "pc");
    // Found without opening the folder again, so the copy itself made the pane re-read it.
    EXPECT_NE(child(tracks, "hin.gpx"), nullptr);

    // "<<" with the drive selected on the left: the file lands in the drive's root.
    device->setCurrentItem(child(tracks, "da.gpx"));
    pc->setCurrentItem(drivePc);
    window.btRightToLeftClicked();
    EXPECT_EQ(readFile(drive() + "/da.gpx"), "device");
    EXPECT_NE(child(drivePc, "da.gpx"), nullptr);

    // Into a PC folder; a folder as the source does nothing.
    QtDirectoryBrowserItem* ablage = child(drivePc, "Ablage");
    pc->setCurrentItem(ablage);
    window.btRightToLeftClicked();
    // This folder was not opened in the pane, so the result is read from the disk.
    EXPECT_EQ(readFile(drive() + "/Ablage/da.gpx"), "device");
    pc->setCurrentItem(ablage);
    // The device root would be a valid target here; the copy does nothing because the source on
    // the left is a folder, and it does so without a message.
    device->setCurrentItem(deviceRoot);
    window.btLeftToRightClicked();
    EXPECT_FALSE(QFile::exists(onDevice("\\Ablage")));
    EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join("\n").toStdString();

    // Comes last: the prompter has been found empty just before, so the connection message must be
    // the single text in it.
    disconnectDevice();
    EXPECT_FALSE(window.showIfConnected());
    EXPECT_EQ(
        prompter.texts, QStringList { "Fehler: Es konnte keine Verbindung zum mobilen Gerät hergestellt werden." });
}

// A double click on a fitting item emits sigFileSelected with a pointer to the path and the
// transfer mode. The listener notes both as "path|mode", where 0 is what the device picker sends
// and 1 is DriveTransfer.
TEST_F(TransferWidgetsTest, PdaWidgetHandsOverPickedGpxFiles)
{
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Storage Card\\App\\TrovelPND\\Tracks\\Alt")));
    ASSERT_TRUE(writeFile(onDevice("\\Storage Card\\App\\TrovelPND\\Tracks\\Runde.GPX"), "x"));
    ASSERT_TRUE(writeFile(onDevice("\\Storage Card\\App\\TrovelPND\\Tracks\\notiz.txt"), "x"));
    QStringList picked;
    const auto listen = [&](PDAWidget& picker) {
        QObject::connect(&picker, &PDAWidget::sigFileSelected,
            [&](QString* path, PDAWidget::TransferMode mode) { picked << *path + "|" + QString::number(mode); });
    };

    // No folder list: the default folder, here the second choice.
    PDAWidget picker(nullptr, Qt::WindowFlags());
    listen(picker);
    EXPECT_EQ(picker.size(), QSize(400, 480));
    QtDirectoryBrowser* pane = picker.pane();
    ASSERT_EQ(topTitles(pane), QStringList { "\\Storage Card\\App\\TrovelPND\\Tracks" });
    auto* root = static_cast<QtDirectoryBrowserItem*>(pane->topLevelItem(0));
    root->setOpen(true);
    // Folder and text file are passed over, as is the null item below. "Runde.GPX" is taken, so
    // the letter case of the ending does not matter.
    for (const char* name : { "Alt", "notiz.txt", "Runde.GPX" })
        picker.slotItemDoubleClicked(child(root, name));
    picker.slotItemDoubleClicked(nullptr);
    EXPECT_EQ(picked, QStringList { "\\Storage Card\\App\\TrovelPND\\Tracks\\Runde.GPX|0" });

    // A folder list of which nothing exists gives an empty pane.
    QStringList none { "\\Nirgends", "\\Auch nicht" };
    PDAWidget empty(nullptr, Qt::WindowFlags(), &none);
    EXPECT_EQ(empty.pane()->topLevelItemCount(), 0);

    // Drive mode: PC folders, any item ending in .gpx counts; shown without a device.
    ASSERT_TRUE(QDir().mkpath(drive() + "/Tracks/x.gpx"));
    ASSERT_TRUE(writeFile(drive() + "/Tracks/tour.gpx", "x"));
    // The first picker was built while the device was connected and remains in its device mode, so
    // at the end the two pickers give different answers to the same missing connection.
    disconnectDevice();
    // Both pickers append to this list, so the device result has to go before the drive results
    // are compared.
    picked.clear();
    PDAWidget drivePicker(nullptr, Qt::WindowFlags());
    listen(drivePicker);
    drivePicker.setTransferMode(PDAWidget::DriveTransfer);
    drivePicker.setStartPaths({ drive() + "/Tracks" });
    auto* folder = static_cast<QtDirectoryBrowserItem*>(drivePicker.pane()->topLevelItem(0));
    folder->setOpen(true);
    drivePicker.slotItemDoubleClicked(child(folder, "tour.gpx"));
    drivePicker.slotItemDoubleClicked(child(folder, "x.gpx"));
    EXPECT_EQ(picked, (QStringList { drive() + "/Tracks/tour.gpx|1", drive() + "/Tracks/x.gpx|1" }));
    EXPECT_TRUE(drivePicker.showIfConnected());
    EXPECT_FALSE(picker.showIfConnected());
}

} // namespace
