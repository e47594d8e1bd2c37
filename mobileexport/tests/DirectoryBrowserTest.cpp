#include "mobileexport/tests/BrowserFixture.h"

#include "mobileexport/LocalFileCopy.h"
#include "mobileexport/QtDirectoryBrowserAction.h"
#include "mobileexport/QtDirectoryBrowserPcItems.h"
#include "mobileexport/QtDirectoryBrowserRapiItems.h"
#include "testsupport/FileSizeLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/mount.h>

namespace {

// Adds to the shared fixture what needs a browser that is laid out on screen: finding roots by
// type, dropping files on an item, and cancelling a running copy.
class DirectoryBrowserTest : public BrowserTestBase {
protected:
    // A shown browser over the removable drive (and the device when asked).
    std::unique_ptr<QtDirectoryBrowser> makeBrowser(bool withDevice)
    {
        auto browser = std::make_unique<QtDirectoryBrowser>(QStringList { drive() });
        if (withDevice)
            browser->addMobileDevice();
        // Size and visibility matter: the tests take positions from item rectangles and count on
        // empty space below the few rows.
        browser->resize(700, 500);
        browser->show();
        return browser;
    }
    // Gives the first root of the type, or null when there is none. The cast relies on the
    // browser's top level holding its own item class throughout.
    QtDirectoryBrowserItem* top(QtDirectoryBrowser& browser, int type)
    {
        for (int i = 0; i < browser.topLevelItemCount(); ++i) {
            auto* item = static_cast<QtDirectoryBrowserItem*>(browser.topLevelItem(i));
            if (item->itemType() == type)
                return item;
        }
        return nullptr;
    }
    // Drags the files (as file URIs) onto the item and drops them there; true when the view
    // accepted the drop.
    bool drop(QtDirectoryBrowser& browser, QTreeWidgetItem* item, const QStringList& paths)
    {
        // The rectangle is relative to the viewport, so an item that is scrolled out of sight has
        // to be brought in before its centre can be hit.
        browser.scrollToItem(item);
        const QPoint at = browser.visualItemRect(item).center();
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        // Device paths such as "\gross.bin" are wrapped as file URLs in the same way as PC paths,
        // so the browser has to tell them apart by the path itself.
        data.setUrls(urls);
        // Enter, move and drop are sent in the order of a real drag and to the viewport, which is
        // where an item view receives them.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser.viewport(), &move);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser.viewport(), &event);
        // Tells that the view took the drop, not that a file was copied: cancelled and failed
        // copies below give true as well.
        return event.isAccepted();
    }
    // Cancels the browser's progress dialog once the copy shows it (after its first block).
    void cancelNextCopy(QtDirectoryBrowser& browser)
    {
        // Must be armed before the drop, which does not return until its copy has ended. The timer
        // fires when the copy first lets events run; if no dialog exists at that moment, nothing
        // is cancelled. With the browser as context the call is dropped if the browser goes away
        // first.
        QTimer::singleShot(0, &browser, [&browser] {
            if (auto* progress = browser.findChild<QProgressDialog*>())
                progress->cancel();
        });
    }
};

// The name is the one column at the start and is not offered in the menu; the other eight begin
// unchecked.
TEST_F(DirectoryBrowserTest, ColumnsComeAndGoThroughTheirMenuInColumnOrder)
{
    auto browser = makeBrowser(false);
    EXPECT_EQ(browser->columnCount(), 1);
    EXPECT_EQ(browser->headerItem()->text(0), "Name");
    QStringList offered;
    for (QAction* action : browser->columnMenu()->actions()) {
        offered << action->text();
        EXPECT_TRUE(action->isCheckable());
        EXPECT_FALSE(action->isChecked());
    }
    EXPECT_EQ(offered,
        (QStringList { "Größe", "Typ", "Erzeugt", "Geändert", "Letzter Zugriff", "Besitzer", "Gruppe", "Attribute" }));

    const auto shown = [&] {
        QStringList labels;
        for (int i = 0; i < browser->columnCount(); ++i)
            labels << browser->headerItem()->text(i);
        return labels;
    };
    // Modified is switched on before Size but still ends up to the right of it: places follow the
    // column order, not the order of the clicks.
    browser->columnAction(QtDirectoryBrowser::ModifiedColumn)->trigger();
    browser->columnAction(QtDirectoryBrowser::SizeColumn)->trigger();
    EXPECT_EQ(shown(), (QStringList { "Name", "Größe", "Geändert" }));
    browser->columnAction(QtDirectoryBrowser::SizeColumn)->trigger();
    EXPECT_EQ(shown(), (QStringList { "Name", "Geändert" }));
    browser->setColumnHidden(QtDirectoryBrowser::TypeColumn, false);
    // Asking to hide the name column has no effect, as the list below still begins with "Name".
    browser->setColumnHidden(QtDirectoryBrowser::NameColumn, true);
    EXPECT_EQ(shown(), (QStringList { "Name", "Typ", "Geändert" }));

    showAllColumns(*browser);
    EXPECT_EQ(shown(),
        (QStringList {
            "Name", "Größe", "Typ", "Erzeugt", "Geändert", "Letzter Zugriff", "Besitzer", "Gruppe", "Attribute" }));
    EXPECT_EQ(browser->visibleColumns(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
}

// Covers what a PC item writes into each column, and which texts change at once and which wait for
// an update.
TEST_F(DirectoryBrowserTest, PcItemsShowSizesTypesAndAttributeLetters)
{
    struct SizeCase {
        const char* name;
        qint64 size;
        const char* formatted;
    };
    // The number takes five characters, then come a space and a unit of two, so the column lines
    // up. The step to the next unit is at 1024: 1023 is still " 1023  B", 1024 is "  1.0 KB". The
    // cast comes before the shift because 5 << 30 does not fit into an int.
    const SizeCase cases[] = { { "a0", 0, "    0  B" }, { "a1023", 1023, " 1023  B" }, { "a1024", 1024, "  1.0 KB" },
        { "a1m", 1048576, "  1.0 MB" }, { "a5g", qint64(5) << 30, "  5.0 GB" }, { "a12", 12, "   12  B" } };
    for (const SizeCase& c : cases) {
        QFile file(drive() + "/" + c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(c.size)); // sparse
    }
    ASSERT_TRUE(writeFile(drive() + "/.versteckt", "x"));
    // No write permission gives the letter R and the leading dot gives H. Read and execute for
    // owner, group and others becomes "r-xr-xr-x" in the Unix style.
    QFile::setPermissions(drive() + "/.versteckt",
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(QFile::link(drive() + "/a12", drive() + "/verweis"));

    qputenv("VENTORA_REMOVABLE_DRIVES", drive().toUtf8());
    QtDirectoryBrowser browser(QStringList { drive() });
    showAllColumns(browser);
    auto* root = static_cast<QtDirectoryBrowserItem*>(browser.topLevelItem(0));
    EXPECT_EQ(root->itemType(), QtDirectoryBrowserItem::DriveItem);
    EXPECT_EQ(root->path(), drive());
    EXPECT_EQ(columnText(browser, root, QtDirectoryBrowser::TypeColumn), "Laufwerk");
    EXPECT_EQ(root->childCount(), 0) << "listed only when opened";
    root->setOpen(true);

    for (const SizeCase& c : cases) {
        QtDirectoryBrowserItem* item = child(root, c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(columnText(browser, item, QtDirectoryBrowser::SizeColumn), c.formatted) << c.name;
        EXPECT_EQ(columnText(browser, item, QtDirectoryBrowser::TypeColumn), "Datei");
    }
    // Hidden entries are not listed (the filter leaves them out), so the attribute letters are
    // read from an item of their own.
    EXPECT_EQ(child(root, ".versteckt"), nullptr);

    // With targets displayed, a link's title is its name, an arrow and the target, so it must be
    // looked up by that whole text.
    QtDirectoryBrowserItem* link = child(root, "verweis -> " + drive() + "/a12");
    ASSERT_NE(link, nullptr) << titles(root).join(", ").toStdString();
    EXPECT_EQ(columnText(browser, link, QtDirectoryBrowser::TypeColumn), "Verknüpfung");
    EXPECT_EQ(columnText(browser, link, QtDirectoryBrowser::SizeColumn), "");
    // Acts on the titles already shown, without an update.
    browser.setDisplaySymlinkTargetsEnabled(false);
    EXPECT_EQ(link->text(0), "verweis");

    // Dates in the system locale's short form, owner and group of the file.
    setModified(drive() + "/a12", 1262354733);
    // The item is fetched before the update and used after it, which works because a merge keeps
    // the items of files that still exist.
    QtDirectoryBrowserItem* dated = child(root, "a12");
    browser.triggerFilesystemUpdate();
    // Created after the date was changed, since QFileInfo caches what it has read.
    const QFileInfo a12(drive() + "/a12");
    EXPECT_EQ(columnText(browser, dated, QtDirectoryBrowser::ModifiedColumn),
        QLocale::system().toString(a12.lastModified(), QLocale::ShortFormat));
    EXPECT_EQ(columnText(browser, dated, QtDirectoryBrowser::ReadColumn),
        QLocale::system().toString(a12.lastRead(), QLocale::ShortFormat));
    EXPECT_FALSE(columnText(browser, dated, QtDirectoryBrowser::CreatedColumn).isEmpty());
    EXPECT_EQ(columnText(browser, dated, QtDirectoryBrowser::OwnerColumn), a12.owner());
    EXPECT_EQ(columnText(browser, dated, QtDirectoryBrowser::GroupColumn), a12.group());

    // The plain number is right-aligned in ten characters, so 12 has eight blanks before it. A
    // size of 0 is shown as ten blanks here, unlike the "    0  B" of the formatted style.
    browser.setSizeStyle(QtDirectoryBrowser::UnformattedSize);
    EXPECT_EQ(columnText(browser, child(root, "a12"), QtDirectoryBrowser::SizeColumn), "        12");
    EXPECT_EQ(columnText(browser, child(root, "a0"), QtDirectoryBrowser::SizeColumn), QString(10, ' '));

    // Made by hand as a child of the drive item, which deletes it together with its other
    // children.
    auto* hidden = new QtDirectoryBrowserItemFile(root, drive() + "/.versteckt");
    EXPECT_EQ(columnText(browser, hidden, QtDirectoryBrowser::FlagsColumn), "RH");
    browser.setFlagStyle(QtDirectoryBrowser::UnixStyle);
    EXPECT_EQ(columnText(browser, hidden, QtDirectoryBrowser::FlagsColumn), "RH") << "changes on the next update";
    // The text of the column is kept until it is marked stale; the next read then builds it in the
    // style set above.
    hidden->markAllStale();
    EXPECT_EQ(columnText(browser, hidden, QtDirectoryBrowser::FlagsColumn), "r-xr-xr-x");
}

// Folders come before files, and within each group capitals sort before small letters: "Zeta"
// stands before "beta".
TEST_F(DirectoryBrowserTest, FoldersListLazilySortFirstAndMergeOnUpdate)
{
    for (const char* folder : { "Zeta", "beta", "Alpha" })
        ASSERT_TRUE(QDir().mkpath(drive() + "/" + folder));
    for (const char* file : { "aaa.txt", "Beta.gpx" })
        ASSERT_TRUE(writeFile(drive() + "/" + file, "x"));
    auto browser = makeBrowser(false);
    QtDirectoryBrowserItem* root = top(*browser, QtDirectoryBrowserItem::DriveItem);
    ASSERT_NE(root, nullptr);
    // The user opens the drive through its handle.
    root->setExpanded(true);
    // Expanding the item, as a click on the handle does, has to list the folder just as setOpen()
    // does.
    EXPECT_TRUE(static_cast<QtDirectoryBrowserItemDevice*>(root)->isListed());
    EXPECT_EQ(titles(root), (QStringList { "Alpha", "Zeta", "beta", "Beta.gpx", "aaa.txt" }));
    EXPECT_EQ(child(root, "Alpha")->itemType(), QtDirectoryBrowserItem::DirectoryItem);
    EXPECT_EQ(child(root, "aaa.txt")->itemType(), QtDirectoryBrowserItem::FileItem);

    // Remembered as a pointer: the update has to merge into the existing items. If it rebuilt
    // them, the selection would be lost and this pointer would dangle.
    QtDirectoryBrowserItem* kept = child(root, "Zeta");
    browser->setCurrentItem(kept);
    ASSERT_TRUE(QDir().mkpath(drive() + "/Neu"));
    ASSERT_TRUE(QDir(drive() + "/Alpha").removeRecursively());
    browser->triggerFilesystemUpdate();
    // "Alpha" is gone and "Neu" has been put in its sorted place, not appended at the end.
    EXPECT_EQ(titles(root), (QStringList { "Neu", "Zeta", "beta", "Beta.gpx", "aaa.txt" }));
    EXPECT_EQ(child(root, "Zeta"), kept);
    EXPECT_EQ(browser->selectedItem(), kept);

    // Folders only: the next listings leave files out.
    auto folders = makeBrowser(false);
    // Set before the drive is opened, because the filter acts when a folder is listed.
    folders->setDisplayDirectoriesOnly(true);
    top(*folders, QtDirectoryBrowserItem::DriveItem)->setOpen(true);
    EXPECT_EQ(titles(top(*folders, QtDirectoryBrowserItem::DriveItem)), (QStringList { "Neu", "Zeta", "beta" }));
}

// The distance is the sum of both directions: a move by (6, 4) makes 10 and starts nothing, one by
// (6, 5) makes 11 and starts the drag.
TEST_F(DirectoryBrowserTest, ADragStartsPastTenPixelsAwayFromHandlesAndNotFromTheHeader)
{
    ASSERT_TRUE(writeFile(drive() + "/datei.gpx", "x"));
    auto browser = makeBrowser(false);
    QtDirectoryBrowserItem* root = top(*browser, QtDirectoryBrowserItem::DriveItem);
    root->setOpen(true);
    const QRect row = browser->visualItemRect(child(root, "datei.gpx"));
    // 80 pixels from the left edge of the row is well past the handles, so the press lands on the
    // item.
    const QPoint press(row.left() + 80, row.center().y());
    // Whether a move from the press starts a drag (the offscreen platform ends each drag at once).
    const auto drags = [&](QPoint by, const QPoint& from) {
        QMouseEvent down(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser->viewport(), &down);
        QMouseEvent move(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(browser->viewport(), &move);
        QMouseEvent up(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(browser->viewport(), &up);
        // A started drag is recognised by the QDrag object it leaves among the browser's children.
        const bool started = !browser->findChildren<QDrag*>().isEmpty();
        // Deletions that are already scheduled run first, and what is left is deleted by hand. The
        // other way round, an object could be deleted while its deletion is still pending; left in
        // place, it would make the next attempt look like a drag.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qDeleteAll(browser->findChildren<QDrag*>());
        return started;
    };
    EXPECT_FALSE(drags(QPoint(6, 4), press));
    EXPECT_TRUE(drags(QPoint(6, 5), press));
    // On the expand handles of the row no drag starts.
    EXPECT_FALSE(drags(QPoint(6, 5), QPoint(2, row.center().y())));
    // While the left button is held on the header no drag starts.
    QWidget* header = browser->header()->viewport();
    QMouseEvent onHeader(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header, &onHeader);
    EXPECT_FALSE(drags(QPoint(6, 5), press));
    QMouseEvent offHeader(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header, &offHeader);
    // The same movement works again once the button is released, so it was the press on the header
    // that held it back.
    EXPECT_TRUE(drags(QPoint(6, 5), press));
    browser->setDragDropEnabled(false);
    EXPECT_FALSE(drags(QPoint(6, 5), press));
}

// A right press on the header opens the column menu, one on a row opens the copy and paste menu
// and reports the item.
TEST_F(DirectoryBrowserTest, RightPressesOpenTheColumnAndCopyPasteMenus)
{
    ASSERT_TRUE(writeFile(drive() + "/datei.gpx", "x"));
    auto browser = makeBrowser(false);
    QtDirectoryBrowserItem* root = top(*browser, QtDirectoryBrowserItem::DriveItem);
    root->setOpen(true);
    QtDirectoryBrowserItem* file = child(root, "datei.gpx");
    QList<QtDirectoryBrowserItem*> rightClicked;
    QObject::connect(browser.get(), &QtDirectoryBrowser::itemRightClicked,
        [&](QtDirectoryBrowserItem* item) { rightClicked << item; });
    // Notes the menu that opens and closes it again.
    QMenu* shown = nullptr;
    // Called before the press: a menu that runs its own event loop would otherwise stay open and
    // the test would hang. The timer looks for the popup, notes it and closes it.
    const auto closeNextMenu = [&] {
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (shown)
                shown->close();
        });
    };
    const auto rightPress = [](QWidget* widget, const QPoint& at) {
        QMouseEvent press(
            QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    };

    closeNextMenu();
    rightPress(browser->header()->viewport(), QPoint(5, 5));
    EXPECT_EQ(shown, browser->columnMenu());

    shown = nullptr;
    closeNextMenu();
    const QPoint onFile = browser->visualItemRect(file).center();
    rightPress(browser->viewport(), onFile);
    EXPECT_EQ(shown, browser->copyPasteMenu());
    EXPECT_EQ(rightClicked, QList<QtDirectoryBrowserItem*> { file });
    EXPECT_EQ(browser->selectedItem(), file) << "the view handles the press first";
    QStringList entries;
    for (QAction* action : browser->copyPasteMenu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList { "Copy", "Paste" }));

    // Without copy and paste no menu opens; on empty space no item is reported.
    browser->setCopyPasteEnabled(false);
    shown = nullptr;
    closeNextMenu();
    // Five pixels above the lower edge, below the last row.
    rightPress(browser->viewport(), QPoint(5, browser->viewport()->height() - 5));
    // No menu opens here whose loop could run the timer, so events are processed by hand. Without
    // this, shown would be null simply because nobody had looked.
    QApplication::processEvents();
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(rightClicked.size(), 1);
}

// The path is followed folder by folder, with each one on the way opened and the last one
// selected.
TEST_F(DirectoryBrowserTest, OpenPathOpensAndSelectsAlongThePath)
{
    ASSERT_TRUE(QDir().mkpath(drive() + "/Daten/Karten"));
    auto browser = makeBrowser(false);
    // The letter case differs from the folders on disk. The match ignores that, and path() gives
    // the spelling found on disk.
    browser->openPath(drive() + "/DATEN/karten");
    QtDirectoryBrowserItem* selected = browser->selectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->path(), drive() + "/Daten/Karten");
    EXPECT_TRUE(selected->parent()->isExpanded());

    // Copy puts the selected item's file URI onto the clipboard.
    QMetaObject::invokeMethod(browser.get(), "copyItem");
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->urls(), QList<QUrl> { QUrl::fromLocalFile(drive() + "/Daten/Karten") });

    // A device path opens (lists) the device and selects nothing.
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Karten")));
    QtDirectoryBrowserItem* device = browser->addMobileDevice();
    // Current item and selection are both cleared, so the null found after the device path means
    // that openPath() selected nothing.
    browser->setCurrentItem(nullptr);
    browser->clearSelection();
    browser->openPath("\\Karten");
    EXPECT_TRUE(static_cast<QtDirectoryBrowserItemRapiDevice*>(device)->isListed());
    EXPECT_EQ(browser->selectedItem(), nullptr);

    // Neither path exists to its end: the first has an unknown root, the second stops inside
    // "Daten". A partly matching path must not leave "Daten" selected.
    browser->openPath("/no-such-drive-here/Daten");
    browser->openPath(drive() + "/Daten/Fehlt");
    EXPECT_EQ(browser->selectedItem(), nullptr);
}

TEST_F(DirectoryBrowserTest, TopLevelFollowsStartPathsDrivesAndDevices)
{
    // Without start paths the browser picks the local drives itself.
    QtDirectoryBrowser browser;
    QStringList roots;
    for (int i = 0; i < browser.topLevelItemCount(); ++i)
        roots << static_cast<QtDirectoryBrowserItem*>(browser.topLevelItem(i))->path();
    EXPECT_TRUE(roots.contains("/"));
    EXPECT_TRUE(roots.contains(drive())) << "removable drives are local drives too";

    // Takes away the PC roots, so the device added next stands alone.
    browser.resetStartPaths();
    browser.addMobileDevice();
    ASSERT_EQ(browser.topLevelItemCount(), 1);
    EXPECT_EQ(browser.topLevelItem(0)->text(0), "Mobiles Gerät");

    browser.setOnlyLocalRemovableDisk();
    EXPECT_EQ(browser.startPaths(), QStringList { drive() });
    qputenv("VENTORA_REMOVABLE_DRIVES", "");
    // The variable is read anew by this second call. Nothing is left at the top, so the device
    // item added earlier is gone too.
    browser.setOnlyLocalRemovableDisk();
    EXPECT_EQ(browser.topLevelItemCount(), 0);
}

// The texts of device items come from the records the device delivers, checked first on a fresh
// listing and then after a merge.
TEST_F(DirectoryBrowserTest, DeviceItemsShowTheirRecordsTexts)
{
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Karten")));
    setModified(onDevice("\\Karten"), 1262354733); // 01.01.2010 14:05:33 UTC
    ASSERT_TRUE(writeFile(onDevice("\\zwei.bin"), QByteArray(2048, 'x')));
    ASSERT_TRUE(writeFile(onDevice("\\.nurlesen"), "x"));
    QFile::setPermissions(onDevice("\\.nurlesen"), QFile::ReadOwner);
    ASSERT_TRUE(writeFile(onDevice("\\.versteckt"), "x"));
    {
        QFile big(onDevice("\\gross.img"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // Larger than 32 bits can hold: a size cut to its low 32 bits would show as 1.0 GB instead
        // of 5.0 GB.
        ASSERT_TRUE(big.resize(qint64(5) << 30));
    }
    auto browser = makeBrowser(true);
    showAllColumns(*browser);
    QtDirectoryBrowserItem* device = top(*browser, QtDirectoryBrowserItem::DeviceItem);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->path(), "\\");
    EXPECT_EQ(columnText(*browser, device, QtDirectoryBrowser::TypeColumn), "Gerät");
    // A device is listed on opening, like a folder; folders again come first, then the files with
    // the dot names ahead.
    device->setOpen(true);
    EXPECT_TRUE(device->isExpanded());
    EXPECT_EQ(titles(device), (QStringList { "Karten", ".nurlesen", ".versteckt", "gross.img", "zwei.bin" }));

    QtDirectoryBrowserItem* folder = child(device, "Karten");
    EXPECT_EQ(folder->itemType(), QtDirectoryBrowserItem::DeviceDirectoryItem);
    EXPECT_EQ(folder->path(), "\\Karten");
    // The date given to the folder above, down to the minute: the 33 seconds are not shown.
    EXPECT_EQ(columnText(*browser, folder, QtDirectoryBrowser::CreatedColumn), "01.01.2010 14:05");
    EXPECT_EQ(columnText(*browser, folder, QtDirectoryBrowser::TypeColumn), "Verzeichnis");
    struct FileCase {
        const char* name;
        const char* size;
        const char* flags;
    };
    // The read-only file shows R alone although its name starts with a dot, while the writable dot
    // file shows H.
    for (const FileCase& c : { FileCase { "zwei.bin", "  2.0 KB", "" }, FileCase { ".nurlesen", "    1  B", "R" },
             FileCase { ".versteckt", "    1  B", "H" }, FileCase { "gross.img", "  5.0 GB", "" } }) {
        QtDirectoryBrowserItem* file = child(device, c.name);
        ASSERT_NE(file, nullptr) << c.name;
        EXPECT_EQ(file->itemType(), QtDirectoryBrowserItem::DeviceFileItem);
        EXPECT_EQ(file->path(), QString("\\") + c.name);
        EXPECT_EQ(columnText(*browser, file, QtDirectoryBrowser::SizeColumn), c.size) << c.name;
        EXPECT_EQ(columnText(*browser, file, QtDirectoryBrowser::FlagsColumn), c.flags) << c.name;
        EXPECT_EQ(columnText(*browser, file, QtDirectoryBrowser::TypeColumn), "Datei");
    }

    // Merging: an emptied folder loses its children, a new file comes, texts follow the device.
    ASSERT_TRUE(writeFile(onDevice("\\Karten\\alt.txt"), "x"));
    // The folder has to be open with its file listed, or the update would have no child to remove.
    folder->setOpen(true);
    EXPECT_EQ(titles(folder), QStringList { "alt.txt" });
    QFile::remove(onDevice("\\Karten\\alt.txt"));
    ASSERT_TRUE(writeFile(onDevice("\\neu.gpx"), "x"));
    ASSERT_TRUE(writeFile(onDevice("\\zwei.bin"), QByteArray(4096, 'x')));
    // One update reaches the device and the opened folder below it, and also refreshes items that
    // stay: zwei.bin has doubled to 4096 bytes and must now read 4.0 KB.
    browser->triggerFilesystemUpdate();
    EXPECT_TRUE(titles(folder).isEmpty());
    EXPECT_NE(child(device, "neu.gpx"), nullptr);
    EXPECT_EQ(columnText(*browser, child(device, "zwei.bin"), QtDirectoryBrowser::SizeColumn), "  4.0 KB");
}

// Runs through a missing connection, the storage-card filter, and a device item that starts in a
// folder.
TEST_F(DirectoryBrowserTest, DeviceOpensOnlyWithAConnectionAndFiltersStorageCards)
{
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Storage Card\\Maps")));
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Windows")));
    ASSERT_TRUE(writeFile(onDevice("\\root.txt"), "x"));
    disconnectDevice();
    auto browser = makeBrowser(true);
    QtDirectoryBrowserItem* device = top(*browser, QtDirectoryBrowserItem::DeviceItem);
    device->setExpanded(true); // the user's click on the handle
    // The failed opening folds the item up again, so it can be tried once more. The same item
    // opens properly after connectDevice().
    EXPECT_FALSE(device->isExpanded());
    EXPECT_EQ(device->childCount(), 0);
    connectDevice();
    device->setOpen(true);
    EXPECT_TRUE(device->isExpanded());
    EXPECT_EQ(titles(device), (QStringList { "Storage Card", "Windows", "root.txt" }));

    // Storage cards only: the entry's letter case does not matter; a merge adds what was left out.
    qputenv("VENTORA_CE_STANDIN_PROFILES", "SD=STORAGE CARD");
    auto cards = makeBrowser(false);
    cards->resetStartPaths();
    cards->addMobileDevice();
    cards->setDisplayRemovableDrivesOnly(true);
    QtDirectoryBrowserItem* cardDevice = top(*cards, QtDirectoryBrowserItem::DeviceItem);
    cardDevice->setOpen(true);
    // The filter applies to folders: "Windows" is left out, but the plain file root.txt stays.
    EXPECT_EQ(titles(cardDevice), (QStringList { "Storage Card", "root.txt" }));
    cards->triggerFilesystemUpdate();
    EXPECT_EQ(titles(cardDevice), (QStringList { "Storage Card", "Windows", "root.txt" }))
        << titles(cardDevice).join(",").toStdString();

    // A device item named after a folder starts there.
    auto named = makeBrowser(false);
    QtDirectoryBrowserItem* maps = named->addMobileDevice("\\Storage Card");
    // The title doubles as the starting path, so children are listed from there and their paths
    // continue it.
    EXPECT_EQ(maps->path(), "\\Storage Card");
    maps->setOpen(true);
    EXPECT_EQ(titles(maps), QStringList { "Maps" });
    EXPECT_EQ(child(maps, "Maps")->path(), "\\Storage Card\\Maps");
}

// The side of the source is told from the dropped path and the side of the target from the item
// under the mouse. The case goes through PC to device, device to PC and PC to PC.
TEST_F(DirectoryBrowserTest, DropsCopyBetweenPcAndDeviceEachWithItsProgressDialog)
{
    ASSERT_TRUE(QDir().mkpath(drive() + "/Ziel"));
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Tracks")));
    ASSERT_TRUE(writeFile(onDevice("\\Tracks\\alt.gpx"), "alt"));
    ASSERT_TRUE(writeFile(onDevice("\\vom-geraet.gpx"), "device bytes"));
    // Lies outside the browsed drive, so the dropped files are not items of the tree, as when they
    // come from another program.
    TempFolder pc("pcfiles");
    const QString source = QString::fromStdString(pc.file("tour.gpx"));
    ASSERT_TRUE(writeFile(source, "pc bytes"));
    auto browser = makeBrowser(true);
    QtDirectoryBrowserItem* root = top(*browser, QtDirectoryBrowserItem::DriveItem);
    QtDirectoryBrowserItem* device = top(*browser, QtDirectoryBrowserItem::DeviceItem);
    root->setOpen(true);
    device->setOpen(true);
    QtDirectoryBrowserItem* tracks = child(device, "Tracks");
    tracks->setOpen(true);

    int dialogs = 0;
    // Counts the progress dialogs at the moment the copy first lets events run, so it has to be
    // called before the drop.
    const auto countDialogs = [&] {
        QTimer::singleShot(0, browser.get(), [&] { dialogs += browser->findChildren<QProgressDialog*>().size(); });
    };

    // PC to a device folder: into it, under the file's own name; the folder shows it at once.
    countDialogs();
    EXPECT_TRUE(drop(*browser, tracks, { source }));
    EXPECT_EQ(readFile(onDevice("\\Tracks\\tour.gpx")), "pc bytes");
    EXPECT_NE(child(tracks, "tour.gpx"), nullptr);
    EXPECT_EQ(dialogs, 1);
    // The dialog must be gone once the drop returns.
    EXPECT_TRUE(browser->findChildren<QProgressDialog*>().isEmpty());

    // PC onto a device file: over it, after the question.
    prompter.texts.clear();
    // The file on the device keeps its own name and takes over the content of tour.gpx; no second
    // file name is involved.
    EXPECT_TRUE(drop(*browser, child(tracks, "alt.gpx"), { source }));
    EXPECT_EQ(prompter.texts, QStringList { "Achtung: Vorhandene Datei überschreiben?" });
    EXPECT_EQ(readFile(onDevice("\\Tracks\\alt.gpx")), "pc bytes");

    // Device to a PC folder.
    QtDirectoryBrowserItem* target = child(root, "Ziel");
    // Opened before the drops, so that its titles further down show whether each copy was merged
    // into the view.
    target->setOpen(true);
    EXPECT_TRUE(drop(*browser, target, { "\\vom-geraet.gpx" }));
    EXPECT_EQ(readFile(drive() + "/Ziel/vom-geraet.gpx"), "device bytes");

    // PC to a PC folder: copied on the PC, never through the device; three files one after another.
    prompter.texts.clear();
    // Each file contains its own name, so content that ended up in the wrong file would be
    // noticed.
    QStringList three;
    for (const char* name : { "a.txt", "b.txt", "c.txt" }) {
        three << QString::fromStdString(pc.file(name));
        ASSERT_TRUE(writeFile(three.back(), name));
    }
    dialogs = 0;
    EXPECT_TRUE(drop(*browser, target, three));
    for (const char* name : { "a.txt", "b.txt", "c.txt" })
        EXPECT_EQ(readFile(drive() + "/Ziel/" + name), name);
    EXPECT_EQ(titles(target), (QStringList { "a.txt", "b.txt", "c.txt", "vom-geraet.gpx" }));
    EXPECT_TRUE(prompter.texts.isEmpty()) << prompter.texts.join("\n").toStdString();

    // A file dropped on itself is left as it is.
    EXPECT_TRUE(drop(*browser, child(target, "a.txt"), { drive() + "/Ziel/a.txt" }));
    EXPECT_EQ(readFile(drive() + "/Ziel/a.txt"), "a.txt");
}

// Cancels in each copy direction and expects the target folder to be as empty as before.
TEST_F(DirectoryBrowserTest, ACancelledDropLeavesNoPartialFile)
{
    ASSERT_TRUE(QDir().mkpath(drive() + "/Ziel"));
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Tracks")));
    // Has to be larger than one block of the copy, or the file would be complete before the cancel
    // is noticed.
    const QByteArray big(256 * 1024, 'b');
    TempFolder pc("pcfiles");
    const QString source = QString::fromStdString(pc.file("gross.bin"));
    ASSERT_TRUE(writeFile(source, big));
    ASSERT_TRUE(writeFile(onDevice("\\gross.bin"), big));
    auto browser = makeBrowser(true);
    QtDirectoryBrowserItem* root = top(*browser, QtDirectoryBrowserItem::DriveItem);
    QtDirectoryBrowserItem* device = top(*browser, QtDirectoryBrowserItem::DeviceItem);
    root->setOpen(true);
    device->setOpen(true);

    // Holds the item to drop on, the path that is dropped, and the file that would appear if the
    // copy ran to its end.
    struct CancelCase {
        QString what;
        QTreeWidgetItem* target;
        QString source;
        QString written;
    };
    const CancelCase cases[] = {
        { "PC to device", child(device, "Tracks"), source, onDevice("\\Tracks\\gross.bin") },
        { "device to PC", child(root, "Ziel"), "\\gross.bin", drive() + "/Ziel/gross.bin" },
        { "PC to PC", child(root, "Ziel"), source, drive() + "/Ziel/gross.bin" },
    };
    for (const CancelCase& c : cases) {
        // The timer fires once, so each copy needs its own.
        cancelNextCopy(*browser);
        EXPECT_TRUE(drop(*browser, c.target, { c.source }));
        EXPECT_FALSE(QFile::exists(c.written)) << c.what.toStdString();
    }
    // Hidden entries are listed too, so a leftover under a temporary dot name would also fail the
    // test.
    EXPECT_EQ(QDir(drive() + "/Ziel").entryList(QDir::Files | QDir::Hidden), QStringList {});
}

// A copy onto the device shows its share after each block, up to the whole; the device file holds
// the same bytes.
TEST_F(DirectoryBrowserTest, ADropOntoTheDeviceShowsItsProgressBlockByBlock)
{
    ASSERT_TRUE(QDir().mkpath(onDevice("\\Karten")));
    // The odd 123 bytes make the last block a short one, which must arrive in full as well.
    QByteArray bytes(5 * 1024 * 1024 + 123, '\0');
    // i * 7 alone repeats after 256 bytes, so swapped blocks would look alike. i >> 11 adds one
    // more every 2048 bytes and makes the blocks differ.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + (i >> 11));
    TempFolder pc("pcfiles");
    const QString source = QString::fromStdString(pc.file("karte.bin"));
    ASSERT_TRUE(writeFile(source, bytes));
    auto browser = makeBrowser(true);
    QtDirectoryBrowserItem* device = top(*browser, QtDirectoryBrowserItem::DeviceItem);
    device->setOpen(true);

    // The dialog's value, read each time the copy lets events run.
    QList<int> shown;
    QTimer watch;
    // With an interval of 0 the timer fires whenever the copy processes events, which gives a look
    // between the blocks.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, browser.get(), [&] {
        if (auto* progress = browser->findChild<QProgressDialog*>())
            if (shown.isEmpty() || shown.back() != progress->value())
                shown << progress->value();
    });
    watch.start();
    EXPECT_TRUE(drop(*browser, child(device, "Karten"), { source }));
    watch.stop();
    EXPECT_EQ(readFile(onDevice("\\Karten\\karte.bin")), bytes);
    // Reaching the whole resets the dialog (-1).
    ASSERT_GE(shown.size(), 4) << "a share after each of several blocks";
    EXPECT_EQ(shown.back(), -1);
    // Stops before the last entry because of i + 1 < size. With 0, 40, 80, -1 it compares 40 with
    // 0 and 80 with 40, and leaves out the -1 of the reset.
    for (int i = 1; i + 1 < shown.size(); ++i)
        EXPECT_GT(shown[i], shown[i - 1]);
}

// A device without room ends the copy with the message about the space on the target and leaves no
// part of the file behind, also when the last bytes only fail as the file is closed; the file that
// was there stays as it was.
TEST_F(DirectoryBrowserTest, ADropOntoAFullDeviceFailsAndLeavesNoPartialFile)
{
    // Three bytes into room for two are few enough to sit in a buffer until the file is closed, so
    // the error can come that late. The larger file hits its limit of 64 KB while blocks are still
    // being written.
    const struct {
        const char* what;
        int size;
        rlim_t room; // what the device takes of one file
    } cases[] = { { "a few bytes", 3, 2 }, { "several blocks", 3 * 1024 * 1024 + 17, 64 * 1024 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(onDevice("\\Voll")));
        const QString old = onDevice("\\Voll\\gross.bin");
        // Written before the limit is set; its three bytes have to survive the failed copy.
        ASSERT_TRUE(writeFile(old, "alt"));
        TempFolder pc("pcfiles");
        const QString source = QString::fromStdString(pc.file("gross.bin"));
        ASSERT_TRUE(writeFile(source, QByteArray(c.size, 'v')));
        auto browser = makeBrowser(true);
        QtDirectoryBrowserItem* device = top(*browser, QtDirectoryBrowserItem::DeviceItem);
        device->setOpen(true);
        prompter.texts.clear();
        {
            // The stand-in device writes in this process: its files may not grow past the room.
            const FileSizeLimit full(c.room);
            // Without an active limit the copy would simply succeed. The limit holds for the whole
            // process, so the block around it ends right after the drop and the checks below run
            // without it.
            ASSERT_TRUE(full.active());
            EXPECT_TRUE(drop(*browser, child(device, "Voll"), { source }));
        }
        // Two texts in this order: the question about the existing file, which is answered with
        // yes here, and then the failure.
        EXPECT_EQ(prompter.texts.join("\n").toStdString(),
            "Achtung: Vorhandene Datei überschreiben?\nAchtung: Die Datei konnte nicht kopiert werden! Bitte "
            "überprüfen "
            "Sie ob auf dem Zielmedium genügend Speicherplatz vorhanden ist.");
        // The old content is still there, so it must not be given up before the new file is
        // complete.
        EXPECT_EQ(readFile(old), QByteArray("alt"));
        // Exactly the old file, hidden ones counted: no partial copy lies beside it.
        EXPECT_EQ(QDir(onDevice("\\Voll")).entryList(QDir::Files | QDir::Hidden), QStringList { "gross.bin" });
        QFile::remove(old);
    }
}

// A drive without room says so, with what the file needs and what is free, and keeps nothing of it.
TEST_F(DirectoryBrowserTest, ADropOntoAFullDriveSaysTheDriveIsFull)
{
    // The folder serves as the mount point of a tiny file system, which then looks like a full
    // drive inside the test drive.
    ASSERT_TRUE(QDir().mkpath(drive() + "/Stick"));
    const QByteArray mountPoint = QFile::encodeName(drive() + "/Stick");
    // Mounting needs rights that an ordinary user does not have, so the case is skipped rather
    // than failed.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small drive: mounting a tmpfs failed (" << std::strerror(errno)
                     << "); the test needs to be root";
    // Unmounts when the test is left, also when an ASSERT returns early. It is declared before the
    // browser and therefore destroyed after it, so the browser no longer uses the folder by then.
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount(at.constData()); }
    } unmount { mountPoint };
    TempFolder pc("pcfiles");
    const QString source = QString::fromStdString(pc.file("karte.bin"));
    ASSERT_TRUE(writeFile(source, QByteArray(200 * 1024, 'k')));
    auto browser = makeBrowser(false);
    QtDirectoryBrowserItem* root = top(*browser, QtDirectoryBrowserItem::DriveItem);
    root->setOpen(true);
    prompter.texts.clear();
    EXPECT_TRUE(drop(*browser, child(root, "Stick"), { source }));
    // Both figures are known beforehand: 200 * 1024 bytes are 200 KB, and the fresh file system of
    // 64 KB is still empty.
    EXPECT_EQ(prompter.texts.join("\n").toStdString(),
        "Achtung: Die Datei konnte nicht kopiert werden, da auf dem Ziellaufwerk nicht genügend Speicherplatz frei "
        "ist: Die Datei braucht 200 KB, frei sind 64 KB.");
    EXPECT_EQ(QDir(drive() + "/Stick").entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DirectoryBrowserTest, DragsWithoutFilesOrTargetAreRejectedAndHoverOpensFolders)
{
    ASSERT_TRUE(QDir().mkpath(drive() + "/Zu"));
    auto browser = makeBrowser(false);
    QtDirectoryBrowserItem* root = top(*browser, QtDirectoryBrowserItem::DriveItem);
    root->setOpen(true);
    QtDirectoryBrowserItem* closed = child(root, "Zu");
    // The item that has to be current again when the drag leaves the browser.
    browser->setCurrentItem(root);

    // Plain text carries no file URL, so it is refused even over a folder that could take files.
    QMimeData text;
    text.setText("kein Pfad");
    const QPoint onClosed = browser->visualItemRect(closed).center();
    QDragEnterEvent enterText(onClosed, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &enterText);
    EXPECT_FALSE(enterText.isAccepted());
    QDropEvent dropText(onClosed, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &dropText);
    EXPECT_FALSE(dropText.isAccepted());

    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(drive() + "/Zu") });
    // A spot below the rows: files are being dragged here, but there is no item to receive them.
    const QPoint empty(5, browser->viewport()->height() - 5);
    QDragEnterEvent enterEmpty(empty, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &enterEmpty);
    QDragMoveEvent moveEmpty(empty, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &moveEmpty);
    EXPECT_FALSE(moveEmpty.isAccepted());
    QDropEvent onEmpty(
        QPoint(5, browser->viewport()->height() - 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &onEmpty);
    EXPECT_FALSE(onEmpty.isAccepted());

    // Hovering over the closed folder opens it after 750 ms; leaving restores the current item.
    QDragEnterEvent enter(onClosed, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &enter);
    QDragMoveEvent move(onClosed, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    // Hovering selects the folder under the mouse to show the target, which is why leaving has to
    // put back the earlier item.
    EXPECT_EQ(browser->selectedItem(), closed);
    QElapsedTimer clock;
    clock.start();
    // Processes events in short slices so that the hover timer can fire. The limit of three
    // seconds turns a folder that does not open into a failure instead of an endless wait.
    while (!closed->isExpanded() && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(closed->isExpanded());
    // Allows 50 ms less than the 750, because the clock starts just after the move and timers are
    // not exact.
    EXPECT_GE(clock.elapsed(), 700);
    QDragLeaveEvent leave;
    QApplication::sendEvent(browser->viewport(), &leave);
    EXPECT_EQ(browser->selectedItem(), root);
}

} // namespace

namespace {

using LocalFileCopyTest = BrowserTestBase;

// The last argument of copy() decides whether an existing target is asked about. The steps build
// on each other: the target is first kept, then replaced, then made read-only.
TEST_F(LocalFileCopyTest, ReplacesOnlyWhenAllowedAndNeverCopiesAFileOntoItself)
{
    const QString source = drive() + "/quelle.txt";
    const QString target = drive() + "/ziel.txt";
    ASSERT_TRUE(writeFile(source, "neu"));
    ASSERT_TRUE(writeFile(target, "alt"));

    // One prepared answer, used up by the first copy. The second finds none left and goes through.
    prompter.answers = { QMessageBox::No };
    EXPECT_FALSE(LocalFileCopy::copy(source, target, nullptr, true));
    EXPECT_EQ(readFile(target), "alt");
    EXPECT_EQ(prompter.texts, QStringList { "Achtung: Vorhandene Datei überschreiben?" });

    EXPECT_TRUE(LocalFileCopy::copy(source, target, nullptr, true));
    EXPECT_EQ(readFile(target), "neu");

    QFile::setPermissions(target, QFile::ReadOwner);
    prompter.texts.clear();
    // No question this time, but the write protection stops the copy with exactly one message.
    EXPECT_FALSE(LocalFileCopy::copy(source, target, nullptr, false));
    ASSERT_EQ(prompter.texts.size(), 1);
    EXPECT_TRUE(prompter.texts[0].contains("schreibgeschützt"));

    // The same file in another spelling: comparing the path texts would miss it, and writing would
    // destroy the source.
    EXPECT_FALSE(LocalFileCopy::copy(source, drive() + "/./quelle.txt", nullptr, false));
    EXPECT_EQ(readFile(source), "neu");

    prompter.texts.clear();
    // The target is still read-only here, yet the message is about the source, so the source is
    // checked first.
    EXPECT_FALSE(LocalFileCopy::copy(drive() + "/fehlt.txt", target, nullptr, false));
    EXPECT_EQ(prompter.texts,
        QStringList { "Achtung: Der Quelldateiparameter ist keine Datei! Bitte übergeben Sie eine Datei." });
}

} // namespace
