// The user settings file that two instances of the program write: each writes only what it changed
// since it read (or last wrote) the file, and keeps what the other wrote.
#include "ProductTestSupport.h"

#include "app/config/ConfigManager.h"
#include "app/config/SettingsMerge.h"
#include "geoobjects/xml/XML_File.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

namespace settings_merge_test {

using namespace producttest;

// A settings document with the given children of GLOBAL_SETTINGS and, when not null, of
// WINDOW_SETTINGS.
QByteArray settings(const char* global, const char* window = nullptr)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"Ventora-Config-File\">"
                      "<GLOBAL_SETTINGS>")
        + global + "</GLOBAL_SETTINGS>"
        + (window ? QByteArray("<WINDOW_SETTINGS>") + window + "</WINDOW_SETTINGS>" : QByteArray()) + "</Root>";
}

// The children of a section as "NAME=text" in file order.
QStringList section(const QByteArray& document, const char* name)
{
    QDomDocument parsed;
    EXPECT_TRUE(parsed.setContent(document)) << document.constData();
    QStringList children;
    for (QDomElement e = parsed.documentElement().firstChildElement(name).firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        children << e.tagName() + "=" + e.text();
    return children;
}

TEST(SettingsMergeTest, WhatThisInstanceChangedWinsTheRestIsTheOthers)
{
    const struct {
        const char* what;
        QByteArray base, mine, theirs;
        QStringList global, window; // of the merged file
    } cases[] = {
        { "the other changed A, this one B", settings("<A>1</A><B>1</B><C>1</C>"), settings("<A>1</A><B>2</B><C>1</C>"),
            settings("<A>3</A><B>1</B><C>1</C>"), { "A=3", "B=2", "C=1" }, {} },
        { "both changed A: this one's, written last", settings("<A>1</A>"), settings("<A>2</A>"), settings("<A>3</A>"),
            { "A=2" }, {} },
        { "a key the other's file lacks comes from this one", settings("<A>1</A><B>1</B>"),
            settings("<A>1</A><B>1</B>"), settings("<A>4</A>"), { "A=4", "B=1" }, {} },
        { "a key only the other knows stays", settings("<A>1</A>"), settings("<A>2</A>"),
            settings("<A>1</A><NEW>x</NEW>"), { "A=2", "NEW=x" }, {} },
        { "window parts like keys", settings("<A>1</A>", "<GPS>g</GPS><PDA>p</PDA>"),
            settings("<A>1</A>", "<GPS>g2</GPS><PDA>p</PDA>"),
            settings("<A>1</A>", "<GPS>g</GPS><PDA>p3</PDA><PATHS>q</PATHS>"), { "A=1" },
            { "GPS=g2", "PDA=p3", "PATHS=q" } },
        { "a save without the window part keeps the other's", settings("<A>1</A>", "<GPS>g</GPS>"),
            settings("<A>1</A>"), settings("<A>1</A>", "<GPS>g3</GPS>"), { "A=1" }, { "GPS=g3" } },
        { "without a base everything is this one's", QByteArray(), settings("<A>2</A><B>2</B>"),
            settings("<A>3</A><B>3</B>"), { "A=2", "B=2" }, {} },
    };
    for (const auto& c : cases) {
        const QByteArray merged = mergeSettings(c.base, c.mine, c.theirs);
        ASSERT_FALSE(merged.isEmpty()) << c.what;
        EXPECT_TRUE(merged.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root")) << c.what;
        EXPECT_EQ(section(merged, "GLOBAL_SETTINGS"), c.global) << c.what;
        EXPECT_EQ(section(merged, "WINDOW_SETTINGS"), c.window) << c.what;
    }
    // A file of the other that is no settings document is not merged with.
    EXPECT_TRUE(mergeSettings(settings("<A>1</A>"), settings("<A>2</A>"), "<Root><GLOB").isEmpty());
    // Unchanged and unchallenged, the merge is the writer's own text.
    const QByteArray mine = settings("<A>1</A>", "<GPS>g</GPS>");
    QDomDocument document;
    ASSERT_TRUE(document.setContent(mine));
    document.removeChild(document.firstChild());
    EXPECT_EQ(mergeSettings(mine, mine, mine),
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n") + document.toString(1).toUtf8());
    // After a save without the window part, the window part this one has not written stays its base.
    EXPECT_EQ(
        section(settingsAfterWrite(settings("<A>1</A>", "<GPS>g</GPS>"), settings("<A>2</A>")), "WINDOW_SETTINGS"),
        QStringList({ "GPS=g" }));
}

// The settings' own part of a product: the user folder and no warnings box.
class MergeHost : public ConfigHost {
public:
    bool hasProduct() const override { return true; }
    QString userConfigFolder() const override { return folder; }
    QString userConfigFile() const override { return QStringLiteral("Ventora"); }
    QString defaultConfigFile() const override { return folder + QStringLiteral("Default"); }
    int languageCount() const override { return 0; }
    const ProductLanguage* languageEntry(int) const override { return nullptr; }
    QString projectBase() const override { return QString(); }
    QString importBase() const override { return QString(); }
    QString exportBase() const override { return QString(); }
    void showWarning(const QString&, const QString& text) override { warnings << text; }
    QString folder;
    QStringList warnings;
};

class OneWindowPart : public WindowSettingsOwner {
public:
    void restoreWindowSettings(XML_File& section) override { gps = section.readString(QStringLiteral("GPS"), gps); }
    void saveWindowSettings(XML_File& section) override { section.writeString(QStringLiteral("GPS"), gps); }
    QString gps;
};

class ConfigManagerMergeTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        host.folder = QString::fromStdString(tmp.file("user")) + QLatin1Char('/');
        QDir().mkpath(host.folder);
        config->setHost(&host);
        config->setWindowSettingsOwner(&window);
    }
    void TearDown() override
    {
        config->setSharedUserFolder(false);
        config->setHost(nullptr);
        config->setWindowSettingsOwner(nullptr);
        config->fieldOfView = 45;
        config->showHeight2D = 0;
        config->scaleZ = 100;
        ProductTest::TearDown();
    }
    QString userFile() const { return host.folder + QStringLiteral("Ventora.xml"); }
    void writeUser(const QByteArray& bytes) const
    {
        QFile f(userFile());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray readUser() const
    {
        QFile f(userFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString key(const char* name) const
    {
        for (const QString& entry : section(readUser(), "GLOBAL_SETTINGS"))
            if (entry.startsWith(QLatin1String(name) + QLatin1Char('=')))
                return entry.mid(int(qstrlen(name)) + 1);
        return QStringLiteral("<missing>");
    }

    MergeHost host;
    OneWindowPart window;
    ConfigManager* config = ConfigManager::instance();
};

// The other instance writes its settings while this one runs; then this one saves: the other's
// values stay except the one this instance changed, with the window part likewise. Alone, a save
// of a file nobody else wrote is the whole of this instance's settings, as before.
TEST_F(ConfigManagerMergeTest, ASaveBesideAnotherInstanceWritesOnlyWhatThisOneChanged)
{
    for (bool shared : { true, false }) {
        SCOPED_TRACE(shared ? "started beside another" : "alone, the file written by another since");
        writeUser(settings("<FIELD_OF_VIEW>33</FIELD_OF_VIEW><SHOW_HEIGHT2D>0</SHOW_HEIGHT2D><SCALEZ>100</SCALEZ>",
            "<GPS>first</GPS>"));
        config->setSharedUserFolder(shared);
        ASSERT_TRUE(config->loadUserSettings(false));
        ASSERT_TRUE(config->loadUserSettings(true));
        ASSERT_EQ(window.gps, "first");

        // The other instance ends and writes its own changes.
        writeUser(settings("<FIELD_OF_VIEW>41</FIELD_OF_VIEW><SHOW_HEIGHT2D>0</SHOW_HEIGHT2D><SCALEZ>250</SCALEZ>",
            "<GPS>first, later</GPS>"));
        // This one changes another key and saves as its exit does.
        config->showHeight2D = 1;
        config->modified = true;
        ASSERT_TRUE(config->saveUserSettings(true));
        EXPECT_EQ(key("FIELD_OF_VIEW"), "41");
        EXPECT_EQ(key("SCALEZ"), "250");
        EXPECT_EQ(key("SHOW_HEIGHT2D"), "1");
        EXPECT_EQ(section(readUser(), "WINDOW_SETTINGS"), QStringList({ "GPS=first, later" }));

        // Its next save writes what changed since this save, nothing it wrote before.
        writeUser(settings("<FIELD_OF_VIEW>41</FIELD_OF_VIEW><SHOW_HEIGHT2D>0</SHOW_HEIGHT2D><SCALEZ>250</SCALEZ>",
            "<GPS>first, later</GPS>"));
        window.gps = QStringLiteral("second");
        ASSERT_TRUE(config->saveUserSettings(true));
        EXPECT_EQ(key("SHOW_HEIGHT2D"), "0");
        EXPECT_EQ(section(readUser(), "WINDOW_SETTINGS"), QStringList({ "GPS=second" }));
    }
    EXPECT_TRUE(host.warnings.isEmpty()) << host.warnings.join('\n').toStdString();

    // Alone and unchallenged: the file is this instance's whole settings, every key of the table.
    config->setSharedUserFolder(false);
    writeUser(settings("<FIELD_OF_VIEW>33</FIELD_OF_VIEW>"));
    ASSERT_TRUE(config->loadUserSettings(true));
    config->fieldOfView = 50;
    ASSERT_TRUE(config->saveUserSettings(true));
    EXPECT_EQ(key("FIELD_OF_VIEW"), "50");
    EXPECT_EQ(key("MOUSEWHEELFUNC"), "0");
}

} // namespace settings_merge_test
