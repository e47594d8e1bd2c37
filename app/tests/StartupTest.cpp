#include "ProductTestSupport.h"
#include "ShellTestSupport.h"

#include "app/ShellState.h"
#include "app/Startup.h"
#include "app/config/ConfigManager.h"
#include "app/demo/DemoInstallation.h"
#include "testsupport/SmallDisk.h"

#include <QCoreApplication>
#include <QLocale>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace producttest;
using shelltest::FakeShell;

namespace {

TEST(CommandLineTest, SwitchesMatchWholeAndTheLastFileWins)
{
    const struct {
        std::vector<const char*> args;
        bool first, second;
        const char* file;
    } cases[] = {
        { {}, false, false, "" },
        { { "/torvik" }, true, false, "" },
        { { "/torvik2", "/torvik" }, true, true, "" },
        { { "/open" }, false, false, "" }, // a trailing "/open" does nothing
        { { "/open", "a.yqt", "b.gpx" }, false, false, "b.gpx" },
        { { "b.gpx", "/open", "/torvik" }, false, false, "/torvik" }, // "/open" takes the next argument, whatever it is
        { { "/TORVIK" }, false, false, "/TORVIK" },
        { { "/torvik " }, false, false, "/torvik " },
        { { "/torvik2x", "/Open" }, false, false, "/Open" },
    };
    for (const auto& c : cases) {
        std::vector<char*> argv = { const_cast<char*>("Ventora") };
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        const CommandLine line = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        std::string joined;
        for (const char* a : c.args)
            joined += std::string(a) + " ";
        EXPECT_EQ(line.firstEdition, c.first) << joined;
        EXPECT_EQ(line.secondEdition, c.second) << joined;
        EXPECT_EQ(line.file, c.file) << joined;
    }
}

TEST(StartupValuesTest, BudgetsCachesAndFileNames)
{
    EXPECT_EQ(textureMemoryBudgetFor(1000), 600u);
    EXPECT_EQ(textureMemoryBudgetFor(0xffffffffu), 2576980377u);
    EXPECT_GT(totalPhysicalMemory(), 0u);
    const struct {
        int textureCache, bytes;
    } caches[] = { { -1, 102400 }, { -7, 102400 }, { 0, 0 }, { 3, 3072 } };
    for (const auto& c : caches)
        EXPECT_EQ(ecwCacheSizeFor(c.textureCache), c.bytes) << c.textureCache;
    EXPECT_EQ(translationFileName("ventora", 2, "en"), "ventora_en.qm");
    EXPECT_EQ(translationFileName("ventora", 1, "en"), "ventora.qm");
    EXPECT_EQ(splashImageName(2, "en"), "titel_en.f3d");
    EXPECT_EQ(splashImageName(1, "en"), "titel_de.f3d");
    EXPECT_EQ(splashImageName(0, QString()), "titel_de.f3d");
}

// The whole start-up on a demo installation, in a child process: the views are fakes that write
// each call to the error stream, boxes and the file dialog are answered by the test and written
// there too, and the event loop ends once the start-up has finished.
class StartupTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // Each death test runs the test again in a process of its own: the folders must have the
        // same names there, so that the test reads what its child wrote.
        root = caseFolder("startup-");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        redirectKnownFolders(root);
        options.folder = QString::fromStdString(file("Ventora"));
        options.registryKey = QString::fromStdString(registryBase) + "\\Demo";
        shell.echo = true;
        prompts.onPrompt = [this](int) {
            const auto& s = prompts.shown.back();
            std::fprintf(stderr, "BOX %s|%s\n", s.title.toUtf8().constData(), s.text.toUtf8().constData());
            if (beforeAnswer)
                beforeAnswer(static_cast<int>(prompts.shown.size()));
        };
    }
    void TearDown() override
    {
        setShellServices(nullptr);
        testRegistry().deleteKey(platform::RegistryHive::LocalMachine, "SOFTWARE\\Kartello\\Support und Update");
        for (const char* v : { "VENTORA_UPDATER_STANDIN_RESULT", "VENTORA_SUPPORT_PROGRAM" })
            ::unsetenv(v);
        ProductTest::TearDown();
        std::filesystem::remove_all(root);
    }

    std::string file(const std::string& name) const { return (root / name).string(); }

    void install()
    {
        std::string error;
        ASSERT_TRUE(demo::writeInstallation(options, testRegistry(), error)) << error;
        ASSERT_TRUE(QDir::setCurrent(options.folder));
    }

    std::string userFile() const { return file("appdata") + "/Kartello/Ventora Demo/Ventora.xml"; }

    // Runs the sequence with the arguments; the event loop ends once start-up has finished.
    void run(std::vector<std::string> args)
    {
        setShellServices(&shell);
        auto* quitter = new QTimer;
        QObject::connect(quitter, &QTimer::timeout, [] {
            if (!startupFinished)
                return;
            // The sequence ends the process with _exit once its event loop is over.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { LiveTempFolders::instance().removeOwn(); });
            QCoreApplication::quit();
        });
        quitter->start(5);
        static std::vector<std::string> kept;
        kept = std::move(args);
        static std::vector<char*> argv;
        argv.clear();
        for (std::string& a : kept)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        runVentora(static_cast<int>(kept.size()), argv.data());
    }

    std::filesystem::path root;
    demo::InstallationOptions options;
    FakeShell shell;
    FakePrompter prompts;
    std::function<void(int)> beforeAnswer;
};

using StartupDeathTest = StartupTest;

TEST_F(StartupDeathTest, ADemoStartsInTheOrderOfTheSequenceAndEndsWithZero)
{
    install();
    prompts.answers = { QMessageBox::Ok }; // the GLEW warning: there is no GL context here
    const std::string order
        = "CALL overlays\n"
          "CALL features 1 1031 0\n"
          "CALL routing 1031 .*Kartello\\\\Marker\\\\\n"
          "CALL mainWindow Ventora Demo \\(Deutsch\\) data\\\\demo3d.cfg \\[\\]\n"
          "CALL icons\n"
          "CALL applyOptions\n"
          "CALL minimumClearance 50\n"
          "CALL defaultCamera\n"
          "CALL routingFlags\n"
          "CALL restoreLayout\n"
          "(.|\n)*BOX Warnung\\|glewInit\\(\\) schlug fehl mit folgendem Fehler: (.|\n)*"
          "CALL disableOutput Diese Funktionen sind wegen der nicht ausreichenden OpenGL-Version deaktiviert.\n"
          "CALL connectSwitch\n"
          "CALL startView2D 3.5064e\\+06 5.4064e\\+06\n"
          "CALL recoverExports\n";
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0), order);

    // The user's files: settings copied from the defaults and left as they were, the settings database.
    std::ifstream settings(userFile());
    std::stringstream text;
    text << settings.rdbuf();
    std::ifstream defaults(file("Ventora/Ventora.xml"));
    std::stringstream expected;
    expected << defaults.rdbuf();
    EXPECT_EQ(text.str(), expected.str());
    EXPECT_TRUE(std::filesystem::exists(file("appdata") + "/Kartello/bookmark.dbc"));
    // The product's folders in the user's documents, where the file dialogs start.
    for (const char* folder : { "Projekte", "Import", "Export" })
        EXPECT_TRUE(std::filesystem::is_directory(file("documents") + "/Ventora Demo/" + folder)) << folder;
}

// The demo's user language is German (LANGUAGE 1031): from the first box on, Qt's own buttons and
// the numbers shown are German, while the C library writes numbers for files in the C form even
// when the environment's locale is German.
TEST_F(StartupDeathTest, TheUsersLanguageReachesQtsTextsAndShownNumbersButNotFileNumbers)
{
    install();
    prompts.answers = { QMessageBox::Ok };
    beforeAnswer = [](int) {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", 1223.3);
        std::fprintf(stderr, "LANGUAGE %s|%s|%s\n", QLocale().toString(1223.3, 'f', 1).toUtf8().constData(),
            QCoreApplication::translate("QPlatformTheme", "Cancel").toUtf8().constData(), number);
    };
    EXPECT_EXIT(
        {
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
            run({ "Ventora" });
        },
        testing::ExitedWithCode(0), "LANGUAGE 1\\.223,3\\|Abbrechen\\|1223\\.3\n");
}

TEST_F(StartupDeathTest, AFileArgumentOpensAProjectOrImportsAndEditionHooksRunOnce)
{
    install();
    // The program's folder becomes the current directory: start from elsewhere.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(root.string())));
    const std::string program = file("Ventora/Ventora");
    prompts.answers = { QMessageBox::Ok };
    EXPECT_EXIT(
        run({ program, "/open", "Tour.YQT.bak" }), testing::ExitedWithCode(0), "CALL openProject Tour.YQT.bak\n");
    EXPECT_EXIT(run({ program, "/open", "a.yqt", "/torvik", "b.gpx", "/torvik2" }), testing::ExitedWithCode(0),
        "CALL import b.gpx\nCALL edition1\n");
    // Without a file argument the current directory stays: no product list here.
    EXPECT_EXIT(run({ program, "/torvik" }), testing::ExitedWithCode(1), "BOX Fehler\\|");
    ASSERT_TRUE(QDir::setCurrent(options.folder));
    EXPECT_EXIT(run({ program, "/torvik2" }), testing::ExitedWithCode(0), "CALL edition2\n");
}

TEST_F(StartupDeathTest, AStoredStartViewPlacesTheCameraOnlyWhenAllThreePartsAreSet)
{
    install();
    prompts.answers = { QMessageBox::Ok };
    const std::string base
        = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"Ventora-Config-File\">"
          "<GLOBAL_SETTINGS><START_EYE X=\"1\" Y=\"2\" Z=\"3\"/><START_POI X=\"4\" Y=\"5\" Z=\"6\"/>";
    writeText(userFile(), base + "<START_UP X=\"0\" Y=\"0\" Z=\"1\"/></GLOBAL_SETTINGS></Root>");
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0), "CALL startCamera 1 5 1 3\n");
    writeText(userFile(), base + "<START_UP X=\"0\" Y=\"0\" Z=\"0\"/></GLOBAL_SETTINGS></Root>");
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0), "CALL defaultCamera\n");
}

TEST_F(StartupDeathTest, ABadProductListIsNamedInTheBoxAndEndsWithOne)
{
    install();
    const std::string reinstall
        = "Führen Sie die Installation erneut durch um \ngegenebenfalls veränderte oder gelöschte Dateien zu ersetzen.";
    writeText(file("Ventora/ProductsList.xml"), "<Root>\n<PRODUCTS>1</PRODUCTS>\n<PRODUCT><NAME>x</PRODUCT>\n</Root>");
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(1),
        "BOX Fehler\\|Die Produktliste .*ProductsList.xml ist fehlerhaft \\(Zeile 3, Spalte [0-9]+\\): .*\n"
            + reinstall);
    writeText(file("Ventora/ProductsList.xml"), "<Root><PRODUCTS>0</PRODUCTS></Root>");
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(1), "BOX Fehler\\|Kein Produkt gefunden.\n" + reinstall);
}

TEST_F(StartupDeathTest, TheDataDvdIsAskedForUntilItIsThereAndCancellingEndsWithOne)
{
    options.readDataFromDvd = true;
    install();
    const std::string drive = file("dvd");
    std::filesystem::create_directories(drive);
    setOpticalDrives({ drive });

    // Cancelled: the end, before the splash and the main window (the overlays come after the splash).
    prompts.answers = { QMessageBox::Cancel };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(1),
        "BOX Information\\|Bitte legen Sie eine Daten-DVD in Ihr DVD-Laufwerk ein.\n");

    // Asked again while no disc is in the drive; the disc comes before the second answer.
    prompts.answers = { QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok };
    beforeAnswer = [&](int shown) {
        if (shown == 2) {
            writeMarker(drive, "VENTORADEMO", "Region1", "Region1");
            writeText(drive + "/Region1/data/update.lst", "region.db\n");
            writeText(drive + "/Region1/Product.cfg", "<Root><NAME>Demo-Tal</NAME></Root>");
        }
    };
    EXPECT_EXIT(
        run({ "Ventora" }), testing::ExitedWithCode(0), "BOX Information(.|\n)*BOX Information(.|\n)*CALL overlays\n");
}

TEST_F(StartupDeathTest, AMissingTranslationIsAskedForAndTheProgramRunsUntranslated)
{
    options.translations = false;
    install();
    prompts.answers = { QMessageBox::Ok };
    struct DialogPrompter : FakePrompter {
        QString openFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override
        {
            std::fprintf(stderr, "DIALOG %s|%s|%s\n", caption.toUtf8().constData(), folder.toUtf8().constData(),
                filter.toUtf8().constData());
            return QString();
        }
    } dialogs;
    dialogs.answers = { QMessageBox::Ok };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0),
        "DIALOG Übersetzungsdatei 'ventora' nicht gefunden!\\|" + file("Ventora")
            + "\\|QT-Übersetzungsdatei \\(\\*.qm\\)\n");
}

// A language the product does not know: a box names its number and the product's languages (no
// file name without a language code) and says what the file dialog that follows asks for; cancelled,
// the program starts in German (its features, Qt's own texts, the numbers).
TEST_F(StartupDeathTest, ALanguageWithoutTranslationIsExplainedAndCancelStartsInGerman)
{
    install();
    std::ifstream defaults(file("Ventora/Ventora.xml"));
    std::stringstream text;
    text << defaults.rdbuf();
    std::string settings = text.str();
    const std::string german = "<LANGUAGE>1031</LANGUAGE>";
    ASSERT_NE(settings.find(german), std::string::npos);
    settings.replace(settings.find(german), german.size(), "<LANGUAGE>1036</LANGUAGE>");
    std::filesystem::create_directories(std::filesystem::path(userFile()).parent_path());
    writeText(userFile(), settings);
    struct DialogPrompter : FakePrompter {
        QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override
        {
            std::fprintf(stderr, "DIALOG %s\n", caption.toUtf8().constData());
            return QString();
        }
    } dialogs;
    dialogs.onPrompt = [&](int) {
        const auto& s = dialogs.shown.back();
        std::fprintf(stderr, "BOX %s|%s\n", s.title.toUtf8().constData(), s.text.toUtf8().constData());
        std::fprintf(stderr, "LANGUAGE %s|%s\n", QLocale().toString(1223.3, 'f', 1).toUtf8().constData(),
            QCoreApplication::translate("QPlatformTheme", "Cancel").toUtf8().constData());
    };
    dialogs.answers = { QMessageBox::Ok, QMessageBox::Ok };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0),
        "BOX Übersetzung nicht gefunden\\|Die eingestellte Sprache 1036 ist keine der Sprachen des Produkts "
        "\\(Deutsch 1031, English 1033\\)\\.\nBitte wählen Sie im folgenden Dialog eine Übersetzungsdatei "
        "\\(\\*\\.qm\\) aus\\. Ohne "
        "Auswahl startet das Programm auf Deutsch\\.\n"
        "LANGUAGE (.|\n)*"
        "DIALOG Übersetzungsdatei 'ventora' nicht gefunden!\n"
        "(.|\n)*CALL overlays\n"
        "CALL features 1 1031 0\n"
        "(.|\n)*LANGUAGE 1\\.223,3\\|Abbrechen\n");
}

// A user folder that takes no writes (a read-only home): the start says once, in a box, that this
// run keeps neither settings nor layout and why, and goes on with the settings it read.
TEST_F(StartupDeathTest, AReadOnlyUserFolderIsSaidOnceAndTheStartGoesOn)
{
    install();
    std::ifstream defaults(file("Ventora/Ventora.xml"));
    std::stringstream text;
    text << defaults.rdbuf();
    const std::filesystem::path folder = std::filesystem::path(userFile()).parent_path();
    std::filesystem::create_directories(folder);
    writeText(userFile(), text.str());
    // The folder becomes read-only in the child only (a read-only disk over it, or, where nothing
    // can be mounted, its rights): the test's own runs of SetUp clear it again.
    const bool canMount = SmallDisk(folder.string(), 1024 * 1024).active();
    if (!canMount && ::geteuid() == 0)
        GTEST_SKIP() << SmallDisk::reason() << ", and the rights of a folder do not hold for root";
    const auto readOnly = [&] {
        if (canMount) {
            auto* disk = new SmallDisk(folder.string(), 1024 * 1024); // stays for the child's life
            writeText(userFile(), text.str());
            disk->makeReadOnly();
        } else {
            ::chmod(folder.c_str(), 0500);
        }
    };
    prompts.answers = { QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok };
    EXPECT_EXIT((readOnly(), run({ "Ventora" })), testing::ExitedWithCode(0),
        "BOX Einstellungen werden nicht gespeichert\\|In den Ordner der Benutzereinstellungen \"[^\"]*Ventora Demo/?\" "
        "kann nicht geschrieben werden: (der Datenträger ist schreibgeschützt|Sie haben dort keine "
        "Schreibrechte)\\.\n\n"
        "Die Einstellungen und die Fensteranordnung werden bei diesem Programmlauf nicht gespeichert, und ein "
        "weiterer Start des Programms für diesen Benutzer wird nicht erkannt\\.\n"
        "(.|\n)*CALL connectSwitch\n");
    if (canMount)
        ::umount2(folder.c_str(), MNT_DETACH);
    ::chmod(folder.c_str(), 0700);
}

// Saves killed on the way, at the end of an earlier run, left their temporaries in the user folder; a
// file that is seldom saved would keep them for good. The start removes them, and leaves alone what
// only looks like one.
TEST_F(StartupDeathTest, TheTemporariesOfKilledSavesLeaveTheUserFolderAtTheStart)
{
    install();
    const std::filesystem::path folder = std::filesystem::path(userFile()).parent_path();
    std::filesystem::create_directories(folder);
    writeText((folder / "Speeds.xml").string(), "<Speeds/>");
    writeText((folder / "Speeds.xml_temp.Kq81Zx").string(), "<Spe");
    writeText((folder / "Fenster.lay_temp.a0b1c2").string(), "half a layout of a file that never was");
    writeText((folder / "Speeds.xml_temp.backup1").string(), "the user's");
    prompts.answers = { QMessageBox::Ok };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0), "CALL connectSwitch\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "Speeds.xml_temp.Kq81Zx"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Speeds.xml"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Speeds.xml_temp.backup1"));
    // Its file is not there: the next save of that name removes it.
    EXPECT_TRUE(std::filesystem::exists(folder / "Fenster.lay_temp.a0b1c2"));
}

TEST_F(StartupDeathTest, ADamagedUserFileIsNamedAndTheStartGoesOnWithTheDefaults)
{
    install();
    writeText(userFile(), "<Root><GLOBAL_SETTINGS><LANGUAGE>1033");
    // The defaults name the German translation: no file dialog (it would end the process with 5).
    struct NoDialog : FakePrompter {
        QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { std::_Exit(5); }
    } prompter;
    prompter.onPrompt = [&](int) {
        const auto& shown = prompter.shown.back();
        std::fprintf(stderr, "BOX %s|%s\n", shown.title.toUtf8().constData(), shown.text.toUtf8().constData());
    };
    prompter.answers = { QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0),
        "BOX Fehler\\|" + userFile() + " konnte nicht geöffnet werden.\n(.|\n)*CALL connectSwitch\n");
}

TEST_F(StartupDeathTest, WithoutElevationDataOrDisplayTheFrameDriverEndsTheProgram)
{
    options.heightMap = false;
    install();
    prompts.answers = { QMessageBox::Ok };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(1), "BOX Fehler\\|Kann ProfilDaten nicht laden.\n");
    shell.hasDisplay = false;
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(1), "CALL applyOptions\n");
}

// The support tool's folder: the stand-in of its updater library, which answers that an update is
// available, and a support program that leaves a mark.
class UpdateDeathTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        install();
        // The demo's language, whose translation the installation has: no question about it.
        writeText(userFile(),
            "<Root><GLOBAL_SETTINGS><LANGUAGE>1031</LANGUAGE><CHECKUPDATES>True</CHECKUPDATES></GLOBAL_SETTINGS></"
            "Root>");
        const std::string tool = file("tool");
        std::filesystem::create_directories(tool);
        std::filesystem::create_symlink(
            std::string(VENTORA_UPDATER_STANDIN_DIR) + "/libKtUpdater.so", tool + "/libKtUpdater.so");
        writeText(tool + "/Systeminfo", "#!/bin/sh\ntouch '" + marker() + "'\n");
        ::chmod((tool + "/Systeminfo").c_str(), 0755);
        registerFolder("SOFTWARE\\Kartello\\Support und Update", tool);
        ::setenv("VENTORA_UPDATER_STANDIN_RESULT", "1", 1);
        ::setenv("VENTORA_SUPPORT_PROGRAM", "Systeminfo", 1);
    }

    std::string marker() const { return file("support-started"); }
    bool supportStarted(int milliseconds) const
    {
        for (int waited = 0; waited < milliseconds; waited += 10) {
            if (std::filesystem::exists(marker()))
                return true;
            QThread::msleep(10);
        }
        return std::filesystem::exists(marker());
    }
};

TEST_F(UpdateDeathTest, AnAvailableUpdateIsOfferedAndTheSupportToolStartsOnYes)
{
    prompts.answers = { QMessageBox::Ok, QMessageBox::Yes };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0),
        "BOX Update\\|Es steht ein Update zum Download zur Verfügung.\r\nWollen Sie das Kartello Support und "
        "Update Tool starten\\?\n");
    EXPECT_TRUE(supportStarted(5000));
}

TEST_F(UpdateDeathTest, NoLeavesTheSupportToolAlone)
{
    prompts.answers = { QMessageBox::Ok, QMessageBox::No };
    EXPECT_EXIT(run({ "Ventora" }), testing::ExitedWithCode(0), "BOX Update");
    EXPECT_FALSE(supportStarted(200));
}

} // namespace

#include "app/ProductConfigHost.h"
#include "app/ShellProductServices.h"

namespace {

// The product's services as the program installs them: settings from ConfigManager, windows and
// engines through the shell.
TEST_F(StartupTest, TheProductReachesSettingsAndShellThroughTheProgramsServices)
{
    install();
    VersionControl vc;
    ASSERT_TRUE(vc.readProductList(QStringLiteral("ProductsList.xml")));
    ProductConfigHost host(&vc);
    ConfigManager* config = ConfigManager::instance();
    config->setHost(&host);
    setShellServices(&shell);
    shell.echo = false;
    ShellProductServices services;

    services.setUserLanguage(1033);
    EXPECT_EQ(config->language, 1033);
    EXPECT_EQ(services.userLanguage(), 1033);
    config->modified = false;
    services.setVectorSettings(QStringLiteral("roads"));
    EXPECT_EQ(config->vectorSettings(), "roads");
    EXPECT_TRUE(config->modified);

    // The new product's user settings: created from its defaults and read.
    config->fieldOfView = 7;
    services.applyUserSettings();
    EXPECT_EQ(config->fieldOfView, 45);
    EXPECT_TRUE(std::filesystem::exists(userFile()));

    RoutingMarkerSettings markers;
    markers.markerFolder = QStringLiteral("m\\");
    config->language = 1033;
    services.setRoutingMarkers(markers); // two languages: the user's language goes along
    services.resetFeatures();
    services.applyMainWindowOptions();
    P2D low, high;
    EXPECT_TRUE(services.terrainExtent(low, high));
    EXPECT_EQ(shell.calls, QStringList({ "routing 1033 m\\", "resetFeatures", "applyOptions" }));
    EXPECT_TRUE(services.reloadElevationModel(options.folder + "/dgm/", QStringLiteral("hoehe.hdr")));
    EXPECT_FALSE(services.reloadElevationModel(options.folder + "/dgm/", QStringLiteral("none.hdr")));
    config->setHost(nullptr);
}

} // namespace
