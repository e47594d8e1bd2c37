// The data medium and the product switch of the main window on two products that the demo writer
// makes in a scratch folder: A with its region on the disk, B (without vector features, the lite
// edition, the newer search panel) reading its data from a DVD in a drive folder. Also the GPS and
// mobile device windows and the entries of the training link, which is not there.
#include "MainWindowOnInstallation.h"

#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "app/demo/DemoInstallation.h"
#include "app/tests/ProductTestSupport.h"
#include "devices/WinGPS_Assistent.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileSelect.h"
#include "platform/registry/Registry.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TraceCapture.h"
#include "views/tests/ViewTestSupport.h"

#include <QAction>
#include <QFile>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace mainwindowtest;

std::string drive;

void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The two installations, their product list in A's folder, and the main window on it.
WinPyrel* twoProductWindow()
{
    static TempFolder root("twoproducts");
    static WinPyrel* window = []() -> WinPyrel* {
        if (!mainWindowInstallation().empty())
            return nullptr; // another main window lives in this process
        ensureApplication(); // the demo writer draws its pictures with the toolkit
        drive = root.file("dvd");
        std::filesystem::create_directories(drive);
        platform::Registry registry(root.file("registry"));
        demo::InstallationOptions a;
        a.folder = QString::fromStdString(root.file("A"));
        a.registryKey = QStringLiteral("SOFTWARE\\Kartello\\Ventora A");
        a.productId = QStringLiteral("VENTORAA");
        a.productName = QStringLiteral("Demo A");
        a.translations = false;
        a.searchVersion = 2;
        demo::InstallationOptions b = a;
        b.folder = QString::fromStdString(root.file("B"));
        b.registryKey = QStringLiteral("SOFTWARE\\Kartello\\Ventora B");
        b.productId = QStringLiteral("VENTORAB");
        b.productName = QStringLiteral("Demo B");
        b.readDataFromDvd = true;
        b.features = false;
        b.searchVersion = 5;
        b.extraDescription = QStringLiteral("<VENTORALITE>True</VENTORALITE>");
        std::string error;
        if (!demo::writeInstallation(a, registry, error) || !demo::writeInstallation(b, registry, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        // A's product list names both products.
        QFile listA(a.folder + QStringLiteral("/ProductsList.xml")),
            listB(b.folder + QStringLiteral("/ProductsList.xml"));
        listA.open(QIODevice::ReadOnly);
        listB.open(QIODevice::ReadOnly);
        QByteArray both = listA.readAll();
        const QByteArray other = listB.readAll();
        const int from = other.indexOf("<PRODUCT>"), to = other.lastIndexOf("</PRODUCT>") + 10;
        QByteArray entryB = other.mid(from, to - from);
        entryB.replace("<INDEX>0</INDEX>", "<INDEX>1</INDEX>");
        both.replace("<PRODUCTS>1</PRODUCTS>", "<PRODUCTS>2</PRODUCTS>");
        both.insert(both.lastIndexOf("</PRODUCT>") + 10, entryB);
        listA.close();
        writeText(root.file("A/ProductsList.xml"), both.toStdString());
        return mainWindowOn(root.file("A"), root.file("registry"), root.file("user"), drive);
    }();
    return window;
}

class ProductSwitchTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        const bool another = !mainWindowInstallation().empty();
        w = twoProductWindow();
        if (!w && another)
            GTEST_SKIP() << "another main window lives in this process: CTest runs each case alone";
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 60000));
        prompter().asked.clear();
        prompter().answers.clear();
        prompter().beforeAnswer = nullptr;
    }
    // The window leaves the screen to the cases that read it.
    static void TearDownTestSuite()
    {
        if (WinPyrel* window = twoProductWindow()) {
            window->hide();
            QCoreApplication::processEvents();
        }
    }
    // The traces of a medium's arrival or removal (the debug output); the standard output stays empty.
    QString rescan(bool inserted, int driveNumber)
    {
        const TraceCapture traces;
        testing::internal::CaptureStdout();
        if (inserted)
            w->slotMediumInserted(driveNumber);
        else
            w->slotMediumRemoved(driveNumber);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        return QString::fromStdString(traces.text());
    }

    WinPyrel* w = nullptr;
};

TEST_F(ProductSwitchTest, AMediumInsertedOrRemovedRescansTheDrives)
{
    const QString in = rescan(true, 3);
    EXPECT_TRUE(in.startsWith(QStringLiteral("DVD eingelegt: 3\n"))) << in.toStdString();
    EXPECT_TRUE(in.contains(QStringLiteral("Region1"))) << "the data folders in use follow: " << in.toStdString();
    const QString out = rescan(false, 3);
    EXPECT_EQ(out, QString(in).replace(QStringLiteral("DVD eingelegt"), QStringLiteral("DVD ausgeworfen")));
}

TEST_F(ProductSwitchTest, ASwitchFromTheMenuRebuildsThePanelsAndAnAbandonedOneKeepsTheOldProduct)
{
    VersionControl* products = VersionControl::instance();
    ASSERT_EQ(w->productActions.size(), 2u);
    ASSERT_EQ(products->currentProductIndex(), 0);
    EXPECT_TRUE(w->ASearch->isEnabled());
    EXPECT_GE(w->toolBox->indexOf(w->page_Suchen), 0);
    EXPECT_LT(w->toolBox->indexOf(w->page_SuchenV5), 0);

    // No disc in the drive: the question is cancelled and A stays, checked.
    prompter().answers = { QMessageBox::Cancel };
    w->slotSelectProduct(w->productActions[1]);
    EXPECT_EQ(prompter().asked,
        QStringList({ QStringLiteral("Information|Bitte legen Sie eine Daten-DVD in Ihr DVD-Laufwerk ein.") }));
    EXPECT_EQ(products->currentProductIndex(), 0);
    EXPECT_TRUE(w->productActions[0]->isChecked());
    EXPECT_FALSE(w->productActions[1]->isChecked());

    // The disc comes before the answer: B without vector features, with the newer search page.
    prompter().asked.clear();
    prompter().answers = { QMessageBox::Ok };
    prompter().beforeAnswer = [] {
        writeText(drive + "/DAT.Kt", "VENTORAB\nRegion1\nRegion1\n");
        writeText(drive + "/Region1/data/update.lst", "region.db\n");
        writeText(drive + "/Region1/data/region.db", "");
        writeText(drive + "/Region1/Product.cfg", "<Root><NAME>Demo-Tal</NAME></Root>");
    };
    w->ASearch->setChecked(true);
    w->slotSelectProduct(w->productActions[1]);
    ASSERT_EQ(products->currentProductIndex(), 1);
    EXPECT_FALSE(w->productActions[0]->isChecked());
    EXPECT_TRUE(w->productActions[1]->isChecked());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Demo B"))) << w->windowTitle().toStdString();
    EXPECT_FALSE(w->ASearch->isEnabled());
    EXPECT_FALSE(w->ASearch->isChecked());
    EXPECT_FALSE(w->AVector->isEnabled());
    EXPECT_GE(w->toolBox->indexOf(w->page_SuchenV5), 0);
    EXPECT_LT(w->toolBox->indexOf(w->page_Suchen), 0) << "the search page is replaced, not added";
    EXPECT_TRUE(rescan(true, 0).contains(QString::fromStdString(drive))) << "B's data comes from the disc";

    // The lite edition's mobile command starts the map export onto the linked device at once,
    // without the target chooser; with no device linked it says so.
    {
        producttest::FakePrompter boxes;
        w->slotMobile(true);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(
            boxes.shown[0].text, QStringLiteral("Es konnte keine Verbindung zum mobilen Gerät hergestellt werden."));
    }
    EXPECT_FALSE(w->mobileSelect->isVisible());
    EXPECT_TRUE(w->AMobile->isChecked());
    w->slotMobile(false);

    // Back to A: the commands come back enabled but unchecked.
    w->slotSelectProduct(w->productActions[0]);
    ASSERT_EQ(products->currentProductIndex(), 0);
    EXPECT_TRUE(w->ASearch->isEnabled());
    EXPECT_FALSE(w->ASearch->isChecked());
    EXPECT_TRUE(w->AVector->isEnabled());
    EXPECT_GE(w->toolBox->indexOf(w->page_Suchen), 0);
    EXPECT_TRUE(w->productActions[0]->isChecked());
}

TEST_F(ProductSwitchTest, TheGpsAndMobileWindowsFollowTheirCommands)
{
    QStackedWidget* pages = w->gpsWindow->pageStack();
    if (pages->count() < 2)
        pages->addWidget(new QWidget(pages));
    w->slotGPS(true);
    EXPECT_TRUE(w->gpsWindow->isVisible());
    EXPECT_TRUE(w->AGPS->isChecked());
    pages->setCurrentIndex(1);
    w->slotGPS(false);
    EXPECT_FALSE(w->gpsWindow->isVisible());
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(w->AGPS->isChecked());
    w->slotGPS(true);
    w->gpsWindow->close(); // the window reports its closing
    EXPECT_FALSE(w->AGPS->isChecked());

    w->slotMobile(true);
    EXPECT_TRUE(w->mobileSelect->isVisible());
    EXPECT_FALSE(w->mobileExportDialog->isVisible());
    EXPECT_TRUE(w->AMobile->isChecked());
    w->slotMobile(false);
    EXPECT_FALSE(w->mobileSelect->isVisible());
    EXPECT_FALSE(w->AMobile->isChecked());
}

TEST_F(ProductSwitchTest, WithoutTheTrainingLinkItsEntriesAreHiddenOrDisabled)
{
    EXPECT_FALSE(w->ActionPedalis2->isVisible());
    EXPECT_FALSE(w->tb_transfer_torvik_rideatlas->isEnabled());
    w->slotPedalis2();
    w->slot_transfer_torvik_rideatlas();
    EXPECT_TRUE(prompter().asked.isEmpty());
}

} // namespace
