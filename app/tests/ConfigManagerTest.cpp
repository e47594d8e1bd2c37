#include "ProductTestSupport.h"

#include "app/config/ConfigManager.h"
#include "app/config/SettingsCipher.h"
#include "geoobjects/xml/XML_File.h"
#include "testsupport/SmallDisk.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/resource.h>

using namespace producttest;

namespace {

// A product as the settings see it, with the warnings it was asked to show.
class FakeConfigHost : public ConfigHost {
public:
    bool hasProduct() const override { return product; }
    QString userConfigFolder() const override { return folder; }
    QString userConfigFile() const override { return userFile; }
    QString defaultConfigFile() const override { return defaultFile; }
    int languageCount() const override { return languages.size(); }
    const ProductLanguage* languageEntry(int index) const override
    {
        return index >= 0 && index < languages.size() ? &languages[index] : nullptr;
    }
    QString projectBase() const override { return QStringLiteral("/docs/Projekte"); }
    QString importBase() const override { return QStringLiteral("/docs/Import"); }
    QString exportBase() const override { return QStringLiteral("/docs/Export"); }
    void showWarning(const QString& title, const QString& text) override
    {
        warnings << title + QLatin1Char('|') + text;
    }

    bool product = true;
    QString folder;
    QString userFile = QStringLiteral("Ventora");
    QString defaultFile;
    QVector<ProductLanguage> languages;
    QStringList warnings;
};

// The main window's part: what it was handed and what it writes.
class FakeWindowOwner : public WindowSettingsOwner {
public:
    void restoreWindowSettings(XML_File& section) override
    {
        restored << section.readString(QStringLiteral("GPS"), QStringLiteral("<none>"));
    }
    void saveWindowSettings(XML_File& section) override { section.writeString(QStringLiteral("GPS"), gps); }

    QStringList restored;
    QString gps = QStringLiteral("gps window");
};

class ConfigManagerTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        host.folder = QString::fromStdString(tmp.file("user")) + QLatin1Char('/');
        host.defaultFile = QString::fromStdString(tmp.file("install/Default"));
        config = ConfigManager::instance();
        config->setHost(&host);
        config->setWindowSettingsOwner(&window);
        // Every test starts from the same members: a file without any key, read over values that
        // differ from every "when absent" constant.
        resetMembers();
    }
    void TearDown() override
    {
        config->setHost(nullptr);
        config->setWindowSettingsOwner(nullptr);
        resetMembers();
        ::unsetenv("VENTORA_LOCRDATA_KEY");
        ProductTest::TearDown();
    }

    void resetMembers()
    {
        ConfigHost* before = config->host();
        config->setHost(nullptr);
        const std::string empty = tmp.file("empty.xml");
        writeText(empty, "<Root FileFormat=\"Ventora-Config-File\"><GLOBAL_SETTINGS/></Root>");
        config->load(QString::fromStdString(empty), false);
        config->fieldOfView = 45;
        config->locrData1Value.clear();
        config->locrData2Value.clear();
        config->vectorSettingsValue.clear();
        config->setHost(before);
    }

    // A settings file with the given children of GLOBAL_SETTINGS (and WINDOW_SETTINGS).
    QString settingsFile(const std::string& name, const std::string& global, const std::string& window = "")
    {
        const std::string path = tmp.file(name);
        writeText(path,
            "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"Ventora-Config-File\">"
            "<GLOBAL_SETTINGS>"
                + global + "</GLOBAL_SETTINGS>"
                + (window.empty() ? "" : "<WINDOW_SETTINGS>" + window + "</WINDOW_SETTINGS>") + "</Root>");
        return QString::fromStdString(path);
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    FakeConfigHost host;
    FakeWindowOwner window;
    ConfigManager* config = nullptr;
};

void expectColor(const RGBAColor& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST_F(ConfigManagerTest, AbsentKeysTakeTheirConstantOrKeepTheValue)
{
    config->mipmapping = 1;
    config->map2DShowState = false; // keeps the value
    config->showTutorialOnStart = true; // false when absent
    config->showOverviewMap2D = false; // true when absent
    config->textureCache = 7; // -1 when absent
    config->picPoiBorder = 3; // keeps
    config->hpVisible = 5; // keeps
    config->gridColor = RGBAColor(0, 1, 0, 0.5f);
    config->setLocrData1(QStringLiteral("kept"));
    config->startPoi = P3D(5, 5, 5);
    config->modified = true;

    ASSERT_TRUE(config->load(
        settingsFile("absent.xml", "<MIPMAPPING>abc</MIPMAPPING><CHECKUPDATES>true</CHECKUPDATES>"), false));
    EXPECT_EQ(config->fieldOfView, 0); // not the initial 45
    EXPECT_EQ(config->mipmapping, 0); // text that is no number counts as absent
    EXPECT_TRUE(config->checkUpdates); // "true" in lower case counts as absent
    EXPECT_FALSE(config->map2DShowState);
    EXPECT_FALSE(config->showTutorialOnStart);
    EXPECT_TRUE(config->showOverviewMap2D);
    EXPECT_EQ(config->textureCache, -1);
    EXPECT_EQ(config->picPoiBorder, 3);
    EXPECT_EQ(config->hpVisible, 5);
    expectColor(config->gridColor, 0, 1, 0, 0.5f);
    EXPECT_EQ(config->locrData1(), "kept");
    EXPECT_DOUBLE_EQ(config->startPoi.x, 1);
    EXPECT_DOUBLE_EQ(config->startUp.z, 1);
    EXPECT_DOUBLE_EQ(config->startEye.x, 0);
    EXPECT_FALSE(config->modified);
    EXPECT_TRUE(host.warnings.isEmpty());

    // Without the GLOBAL_SETTINGS element every key is absent; the reading still succeeds.
    config->fieldOfView = 45;
    config->showOverviewMap3D = false;
    const std::string path = tmp.file("noglobal.xml");
    writeText(path, "<Root FileFormat=\"Ventora-Config-File\"><WINDOW_SETTINGS/></Root>");
    ASSERT_TRUE(config->load(QString::fromStdString(path), false));
    EXPECT_EQ(config->fieldOfView, 0);
    EXPECT_TRUE(config->showOverviewMap3D);
}

// A value that is no number (NaN, infinities, overflowing digits, words) or an attribute that is
// missing gives the key's whole default: a point never takes one good coordinate and one bad.
TEST_F(ConfigManagerTest, NumbersThatAreNoNumbersGiveTheWholeDefault)
{
    const char* const notNumbers[]
        = { "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e308", "1e39", "banane", "", "0x10", "1,5" };
    for (const char* bad : notNumbers) {
        const std::string b = bad;
        const struct {
            std::string element;
        } cases[] = {
            { "<START_VIEW_2D X=\"3500000\" Y=\"5400000\" Z=\"" + b + "\"/>" },
            { "<START_VIEW_2D X=\"" + b + "\" Y=\"5400000\" Z=\"2000\"/>" },
            { "<START_UP X=\"0\" Y=\"" + b + "\" Z=\"1\"/><GRIDCOLOR Red=\"0.5\" Green=\"" + b + "\" Blue=\"0.5\"/>" },
            { "<PATHWIDTH>" + b + "</PATHWIDTH><HP_PLAIN_SPEED>" + b + "</HP_PLAIN_SPEED><FIELD_OF_VIEW>" + b
                + "</FIELD_OF_VIEW>" },
        };
        for (const auto& c : cases) {
            config->startView2D = P3D(7, 7, 7);
            config->startUp = P3D(7, 7, 7);
            config->gridColor = RGBAColor(0, 1, 0, 1);
            config->pathWidth = 2.5;
            config->hpPlainSpeed = 12;
            ASSERT_TRUE(config->load(settingsFile("numbers.xml", c.element), false)) << c.element;
            EXPECT_EQ(config->startView2D, P3D(0, 0, 0)) << c.element;
            EXPECT_EQ(config->startUp, P3D(0, 0, 1)) << c.element;
            expectColor(config->gridColor, 0, 1, 0, 1);
            EXPECT_EQ(config->pathWidth, 2.5) << c.element;
            EXPECT_EQ(config->hpPlainSpeed, 12.0f) << c.element;
            EXPECT_EQ(config->fieldOfView, 0) << c.element;
        }
    }
    // Missing attributes too; good values are taken whole.
    ASSERT_TRUE(config->load(settingsFile("numbers.xml",
                                 "<START_VIEW_2D X=\"1\" Y=\"2\"/>"
                                 "<START_UP X=\"0\" Y=\"-1e3\" Z=\" 2.5 \"/>"),
        false));
    EXPECT_EQ(config->startView2D, P3D(0, 0, 0));
    EXPECT_EQ(config->startUp, P3D(0, -1000, 2.5));
}

TEST_F(ConfigManagerTest, RoutesWithoutTheirOwnKeysTakeThePathValuesOfTheSameFile)
{
    config->routingPathWidth = 9;
    ASSERT_TRUE(config->load(settingsFile("routes.xml",
                                 "<PATHWIDTH>2.5</PATHWIDTH><PATHALPHA>0.25</PATHALPHA>"
                                 "<PATHCOLOR1 Red=\"0.1\" Green=\"0.2\" Blue=\"0.3\"/>"
                                 "<ROUTINGPATHCOLOR2 Red=\"0.5\" Green=\"0.5\" Blue=\"0.5\"/>"),
        false));
    EXPECT_DOUBLE_EQ(config->routingPathWidth, 2.5);
    EXPECT_DOUBLE_EQ(config->routingPathAlpha, 0.25);
    expectColor(config->routingPathColor1, 0.1f, 0.2f, 0.3f, 1);
    expectColor(config->routingPathColor2, 0.5f, 0.5f, 0.5f, 1);
    expectColor(config->routingPathColor3, 1, 0, 1, 1); // PATHCOLOR3 kept its value
    // The geo objects read the same members by key.
    EXPECT_DOUBLE_EQ(config->doubleValue("ROUTINGPATHWIDTH", 1), 2.5);
    expectColor(config->colorValue("PATHCOLOR1"), 0.1f, 0.2f, 0.3f, 1);
}

TEST_F(ConfigManagerTest, SavedSettingsReadBackWithColoursToFourDecimalsAndOpaque)
{
    config->startEye = P3D(1000.123456789, -2, 3.5);
    config->startUp = P3D(0, 0, 1);
    config->qmFile = QStringLiteral("ventora");
    config->mipmapping = 1;
    config->map2DShowRubberBand = false;
    config->gridColor = RGBAColor(0.123456f, 0.5f, 1.0f, 0.25f);
    config->pathWidth = 3.75;
    config->hpGradientSpeed = 12.5f;
    config->hpFilterWidth = 0.1;
    config->language = 1033;
    config->projectDir = QStringLiteral("/home/user/Projekte äöü");
    config->setLocrData1(QStringLiteral("nutzer@example.org"));
    config->setLocrData2(QStringLiteral("geheim – ß"));
    config->locrData3 = 4;
    config->mouseWheelFunc = 1;
    const QString file = QString::fromStdString(tmp.file("saved.xml"));
    ASSERT_TRUE(config->save(file, false));
    EXPECT_FALSE(config->modified);

    resetMembers();
    ASSERT_TRUE(config->load(file, false));
    EXPECT_DOUBLE_EQ(config->startEye.x, 1000.1234567890);
    EXPECT_DOUBLE_EQ(config->startEye.z, 3.5);
    EXPECT_EQ(config->qmFile, "ventora");
    EXPECT_EQ(config->mipmapping, 1);
    EXPECT_FALSE(config->map2DShowRubberBand);
    expectColor(config->gridColor, 0.1235f, 0.5f, 1.0f, 1.0f);
    EXPECT_DOUBLE_EQ(config->pathWidth, 3.75);
    EXPECT_FLOAT_EQ(config->hpGradientSpeed, 12.5f);
    EXPECT_DOUBLE_EQ(config->hpFilterWidth, static_cast<double>(0.1f)); // narrowed to float precision
    EXPECT_EQ(config->language, 1033);
    EXPECT_EQ(config->projectDirectory(), QStringLiteral("/home/user/Projekte äöü"));
    EXPECT_EQ(config->locrData1(), "nutzer@example.org");
    EXPECT_EQ(config->locrData2(), QStringLiteral("geheim – ß"));
    EXPECT_EQ(config->locrData3, 4);
    EXPECT_EQ(config->mouseWheelFunc, 1);
}

TEST_F(ConfigManagerTest, TheFileHoldsEveryKeyInTableOrderWithTheTypedEncodings)
{
    config->startUp = P3D(0, 0, 1);
    config->gridColor = RGBAColor(1, 0, 0, 0.5f);
    config->map2DShowState = true;
    config->setLocrData1(QStringLiteral("abc"));
    const QString file = QString::fromStdString(tmp.file("format.xml"));
    ASSERT_TRUE(config->save(file, true));
    const QByteArray text = read(file);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>")) << text.left(60).constData();
    EXPECT_TRUE(text.contains("<Root FileFormat=\"Ventora-Config-File\">"));
    EXPECT_TRUE(text.contains("<START_ACTX>0.0000000000</START_ACTX>"));
    EXPECT_TRUE(text.contains("<MAP2D_SHOWSTATE>True</MAP2D_SHOWSTATE>"));
    EXPECT_TRUE(text.contains("<TEXTURECACHE>-1</TEXTURECACHE>"));
    EXPECT_TRUE(text.contains("<GPS>gps window</GPS>"));

    // Element order: the 116 keys as the table lists them, then the window section.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(text));
    QStringList names;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    EXPECT_EQ(names, QStringList({ "GLOBAL_SETTINGS", "WINDOW_SETTINGS" }));
    QStringList keys;
    for (QDomElement e = doc.documentElement().firstChildElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        keys << e.tagName();
    ASSERT_EQ(keys.size(), 116);
    const QDomElement global = doc.documentElement().firstChildElement();
    const QDomElement up = global.firstChildElement(QStringLiteral("START_UP"));
    EXPECT_EQ(up.attribute("X"), "0.0000000000");
    EXPECT_EQ(up.attribute("Z"), "1.0000000000");
    EXPECT_TRUE(up.text().isEmpty());
    const QDomElement grid = global.firstChildElement(QStringLiteral("GRIDCOLOR"));
    EXPECT_EQ(grid.attribute("Red"), "1.0000");
    EXPECT_EQ(grid.attribute("Blue"), "0.0000");
    EXPECT_FALSE(grid.hasAttribute("Alpha"));
    EXPECT_EQ(keys.first(), "START_ACTX");
    EXPECT_EQ(keys[28], "VECTORSETTINGS");
    EXPECT_EQ(keys[106], "SAVEAlWAYSASYQTV2");
    EXPECT_EQ(keys.last(), "MOUSEWHEELFUNC");

    // The portal's user data is stored as lower-case hexadecimal of the enciphered bytes, never plainly.
    const int at = text.indexOf("<LOCRDATA1>") + 11;
    const QByteArray stored = text.mid(at, text.indexOf("</LOCRDATA1>") - at);
    EXPECT_EQ(stored.size(), 6);
    EXPECT_NE(stored, QByteArray("abc").toHex());
    EXPECT_EQ(stored, stored.toLower());
    EXPECT_EQ(applyLocrCipher(QByteArray::fromHex(stored)), QByteArray("abc"));
}

TEST_F(ConfigManagerTest, ThePortalKeyIsASettingWhoseDefaultReadsOlderFiles)
{
    config->setLocrData1(QStringLiteral("anna"));
    const QString file = QString::fromStdString(tmp.file("cipher.xml"));
    ASSERT_TRUE(config->save(file, false));
    const QByteArray withDefault = read(file);

    ::setenv("VENTORA_LOCRDATA_KEY", "another key", 1);
    ASSERT_TRUE(config->save(file, false));
    EXPECT_NE(read(file), withDefault);
    config->setLocrData1(QString());
    ASSERT_TRUE(config->load(file, false));
    EXPECT_EQ(config->locrData1(), "anna");

    // A long value crosses the 32-byte blocks of the key stream.
    const QByteArray longText(100, 'x');
    EXPECT_EQ(applyLocrCipher(applyLocrCipher(longText)), longText);
    EXPECT_EQ(applyLocrCipher(longText).size(), 100);
}

TEST_F(ConfigManagerTest, BadFilesAreNamedInTheWarningAndLeaveTheMembers)
{
    struct Case {
        const char* name;
        const char* content; // null: no file
    };
    const Case cases[] = {
        { "missing.xml", nullptr },
        { "broken.xml", "<Root FileFormat=\"Ventora-Config-File\"><GLOBAL_SETTINGS><FIELD_OF_VIEW>30" },
        { "empty.txt", "" },
    };
    for (const Case& c : cases) {
        host.warnings.clear();
        config->fieldOfView = 33;
        config->modified = true;
        const QString path = QString::fromStdString(tmp.file(c.name));
        if (c.content)
            writeText(path.toStdString(), c.content);
        EXPECT_FALSE(config->load(path, false)) << c.name;
        EXPECT_EQ(config->fieldOfView, 33) << c.name;
        EXPECT_TRUE(config->modified) << c.name;
        EXPECT_EQ(host.warnings, QStringList(QStringLiteral("Fehler|") + path + " konnte nicht geöffnet werden."))
            << c.name;
    }
}

TEST_F(ConfigManagerTest, ADamagedFileIsKeptAsBakBeforeASaveReplacesIt)
{
    const std::string damaged = "<Root><GLOBAL_SETTINGS><LANGUAGE>1031";
    const QString path = QString::fromStdString(tmp.file("damaged.xml"));
    writeText(path.toStdString(), damaged);
    EXPECT_FALSE(config->load(path, false));

    ASSERT_TRUE(config->save(path, false));
    EXPECT_EQ(read(path + ".bak"), QByteArray::fromStdString(damaged));
    EXPECT_TRUE(config->load(path, false));

    // Later saves of a good file make no further copy.
    writeText((path + ".bak").toStdString(), "older copy");
    ASSERT_TRUE(config->save(path, false));
    EXPECT_EQ(read(path + ".bak"), QByteArray("older copy"));
}

TEST_F(ConfigManagerTest, AFailedSaveReportsItKeepsTheOldFileAndStaysModified)
{
    // A full disk: writes beyond 1000 bytes fail (EFBIG, the signal ignored).
    const QString path = QString::fromStdString(tmp.file("full/Ventora.xml"));
    writeText(path.toStdString(), "old contents");
    struct rlimit before { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    config->modified = true;
    const bool saved = config->save(path, true);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(config->modified);
    EXPECT_EQ(read(path), QByteArray("old contents"));
    EXPECT_EQ(QDir(QString::fromStdString(tmp.file("full"))).entryList(QDir::Files), QStringList("Ventora.xml"));
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings[0].contains(path)) << host.warnings[0].toStdString();

    // A folder that does not exist.
    host.warnings.clear();
    EXPECT_FALSE(config->save(QString::fromStdString(tmp.file("no/such/folder/x.xml")), false));
    EXPECT_EQ(host.warnings.size(), 1);
}

// A folder that takes no writes: the box says that the file could not be opened for writing, and
// the file that was there stays.
TEST_F(ConfigManagerTest, ASaveIntoAReadOnlyFolderSaysWritingFailed)
{
    const std::string folder = tmp.file("readonly");
    std::filesystem::create_directories(folder);
    SmallDisk disk(folder, 64 * 1024);
    const QString path = settingsFile("readonly/Ventora.xml", "<FIELD_OF_VIEW>30</FIELD_OF_VIEW>");
    const QByteArray before = read(path);
    if (!disk.makeReadOnly()) {
        if (::geteuid() == 0)
            GTEST_SKIP() << SmallDisk::reason() << ", and the rights of a folder do not hold for root";
        ::chmod(folder.c_str(), 0500);
    }
    host.warnings.clear();
    EXPECT_FALSE(config->save(path, false));
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(
        host.warnings, QStringList(QStringLiteral("Fehler|") + path + " konnte nicht zum Schreiben geöffnet werden."));
    EXPECT_EQ(read(path), before);
}

TEST_F(ConfigManagerTest, UserSettingsStartAsACopyOfTheDefaults)
{
    const QString defaults
        = settingsFile("install/Default.xml", "<FIELD_OF_VIEW>60</FIELD_OF_VIEW>", "<GPS>from the defaults</GPS>");
    (void)defaults;
    const QString user = host.folder + "Ventora.xml";
    EXPECT_EQ(config->userSettingsFileName(), user);
    ASSERT_FALSE(QFileInfo::exists(host.folder));

    ASSERT_TRUE(config->loadUserSettings(false));
    EXPECT_EQ(config->fieldOfView, 60);
    EXPECT_TRUE(QFileInfo::exists(user));

    // Changes go to the user's copy, never to the defaults.
    config->fieldOfView = 20;
    ASSERT_TRUE(config->saveUserSettings(true));
    config->fieldOfView = 0;
    ASSERT_TRUE(config->loadUserSettings(false));
    EXPECT_EQ(config->fieldOfView, 20);
    ASSERT_TRUE(config->loadDefaultSettings(false));
    EXPECT_EQ(config->fieldOfView, 60);

    // Without a defaults file the warning names the user file, and the values stay.
    host.defaultFile = QString::fromStdString(tmp.file("install/None"));
    host.userFile = QStringLiteral("Other");
    host.warnings.clear();
    EXPECT_FALSE(config->loadUserSettings(false));
    EXPECT_EQ(config->fieldOfView, 60);
    EXPECT_EQ(host.warnings,
        QStringList(QStringLiteral("Fehler|") + host.folder + "Other.xml konnte nicht geöffnet werden."));
}

TEST_F(ConfigManagerTest, ADamagedUserFileGivesWayToTheDefaultsAndIsKeptAtTheNextSave)
{
    settingsFile("install/Default.xml", "<FIELD_OF_VIEW>60</FIELD_OF_VIEW><LANGUAGE>1033</LANGUAGE>");
    const QString user = host.folder + "Ventora.xml";
    const std::string damaged = "<Root FileFormat=\"Ventora-Config-File\"><GLOBAL_SETTINGS><FIELD_OF_VIEW>20";
    writeText(user.toStdString(), damaged);
    config->fieldOfView = 5;
    EXPECT_FALSE(config->loadUserSettings(false));
    EXPECT_EQ(host.warnings, QStringList(QStringLiteral("Fehler|") + user + " konnte nicht geöffnet werden."));
    EXPECT_EQ(config->fieldOfView, 60);
    EXPECT_EQ(config->language, 1033);
    EXPECT_EQ(read(user), QByteArray::fromStdString(damaged)); // untouched until a save

    ASSERT_TRUE(config->saveUserSettings(false));
    EXPECT_EQ(read(user + ".bak"), QByteArray::fromStdString(damaged));
    host.warnings.clear();
    config->fieldOfView = 5;
    EXPECT_TRUE(config->loadUserSettings(false));
    EXPECT_EQ(config->fieldOfView, 60);
    EXPECT_TRUE(host.warnings.isEmpty());
}

TEST_F(ConfigManagerTest, TheWindowPartReadsOnlyTheVectorSettingsAndHandsTheWindowSection)
{
    config->fieldOfView = 12;
    const QString file = settingsFile("window.xml",
        "<FIELD_OF_VIEW>50</FIELD_OF_VIEW><VECTORSETTINGS>roads;pois</VECTORSETTINGS>", "<GPS>left</GPS>");
    ASSERT_TRUE(config->load(file, true));
    EXPECT_EQ(config->fieldOfView, 12);
    EXPECT_EQ(config->vectorSettings(), "roads;pois");
    EXPECT_EQ(window.restored, QStringList("left"));

    // The defaults with the window part: both parts come from the default file.
    settingsFile("install/Default.xml", "<FIELD_OF_VIEW>70</FIELD_OF_VIEW><VECTORSETTINGS>all</VECTORSETTINGS>",
        "<GPS>default</GPS>");
    config->setVectorSettings(QStringLiteral("mine"));
    ASSERT_TRUE(config->loadDefaultSettings(false));
    EXPECT_EQ(config->vectorSettings(), "mine");
    ASSERT_TRUE(config->loadDefaultSettings(true));
    EXPECT_EQ(config->fieldOfView, 70);
    EXPECT_EQ(config->vectorSettings(), "all");
    EXPECT_EQ(window.restored.last(), "default");

    // A file without a window section hands the main window nothing to restore.
    ASSERT_TRUE(config->load(settingsFile("nowindow.xml", ""), true));
    EXPECT_EQ(window.restored.last(), "<none>");
}

TEST_F(ConfigManagerTest, LanguagesFollowTheProductTable)
{
    host.languages = { { QStringLiteral("Deutsch"), 1031, QStringLiteral("de") },
        { QStringLiteral("English"), 1033, QStringLiteral("en") } };
    config->language = 1033 + 0x10000; // only the low 16 bits count
    EXPECT_EQ(config->languageCount(), 2);
    EXPECT_EQ(config->languageIndex(), 1);
    EXPECT_EQ(config->languageCode(), "en");
    config->modified = false;
    config->selectLanguage(0);
    EXPECT_EQ(config->language, 1031);
    EXPECT_FALSE(config->modified);
    config->selectLanguage(5);
    EXPECT_EQ(config->language, 1031);
    EXPECT_EQ(config->languageEntry(1)->name, "English");
    EXPECT_EQ(config->languageEntry(2), nullptr);

    config->language = 1036;
    EXPECT_EQ(config->languageIndex(), -1);
    EXPECT_TRUE(config->languageCode().isNull());

    host.product = false;
    EXPECT_EQ(config->languageCount(), 0);
    EXPECT_EQ(config->languageIndex(), 0);
    EXPECT_TRUE(config->languageCode().isNull());
    EXPECT_EQ(config->languageEntry(0), nullptr);
}

TEST_F(ConfigManagerTest, UserFoldersOverrideTheProductFolders)
{
    EXPECT_EQ(config->projectDirectory(), "/docs/Projekte");
    EXPECT_EQ(config->importDirectory(), "/docs/Import");
    config->modified = false;
    config->setProjectDirectory(QStringLiteral("/nowhere/at/all"));
    config->setExportDirectory(QStringLiteral("/out"));
    EXPECT_TRUE(config->modified);
    EXPECT_EQ(config->projectDirectory(), "/nowhere/at/all");
    EXPECT_EQ(config->exportDirectory(), "/out");
    EXPECT_EQ(config->importDirectory(), "/docs/Import");
}

} // namespace
