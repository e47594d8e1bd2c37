/*
 * Checks that the Magellan folders survive a trip through an XML settings text, and that the GPS
 * assistant window signals its showing and closing and refuses sections without models. The folder
 * values go out to a string and come back through readPaths, both ways inside a PATHS section
 * under the Settings root. MagellanTransfer::instance() is state shared by the whole process, so
 * the folders set here stay set after the test.
 */
#include "devices/MagellanTransfer.h"
#include "devices/WinGPS_Assistent.h"
#include "geoobjects/xml/XML_File.h"

#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// The settings document with a "PATHS" section holding the given values (key, text).
QString settingsWithPaths(const std::vector<std::pair<QString, QString>>& values)
{
    XML_File out;
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_TRUE(out.openStringForSaving(QStringLiteral("Settings")));
    XML_File paths = out.addElement(QStringLiteral("PATHS"));
    for (const auto& value : values)
        paths.writeString(value.first, value.second);
    return out.closeToString();
}

void readPaths(const QString& text)
{
    XML_File in;
    // A fatal failure leaves only this function; the calling test goes on and fails at its own
    // comparisons.
    ASSERT_TRUE(in.openStringForLoading(text, QStringLiteral("Settings")));
    XML_File paths = in.element(QStringLiteral("PATHS"));
    ASSERT_TRUE(paths.isValid());
    MagellanTransfer::instance()->readSettings(paths);
}

} // namespace

TEST(MagellanTransferTest, FoldersGoThroughThePathsSectionAndMissingOnesStay)
{
    MagellanTransfer* transfer = MagellanTransfer::instance();
    transfer->waypointFolder = QStringLiteral("/data/wpt");
    transfer->trackFolder = QStringLiteral("/data/trk");
    transfer->routeFolder = QStringLiteral("/data/rte");
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving(QStringLiteral("Settings")));
    XML_File section = out.addElement(QStringLiteral("PATHS"));
    transfer->writeSettings(section);
    const QString written = out.closeToString();

    // Emptied first, so that the values compared below can only come from the text.
    transfer->waypointFolder.clear();
    transfer->trackFolder.clear();
    transfer->routeFolder.clear();
    readPaths(written);
    EXPECT_EQ(transfer->waypointFolder, QStringLiteral("/data/wpt"));
    EXPECT_EQ(transfer->trackFolder, QStringLiteral("/data/trk"));
    EXPECT_EQ(transfer->routeFolder, QStringLiteral("/data/rte"));

    // A section that names only the tracks leaves the other two folders as they were.
    readPaths(settingsWithPaths({ { QStringLiteral("TRACKS"), QStringLiteral("/other/trk") } }));
    EXPECT_EQ(transfer->waypointFolder, QStringLiteral("/data/wpt"));
    EXPECT_EQ(transfer->trackFolder, QStringLiteral("/other/trk"));
    EXPECT_EQ(transfer->routeFolder, QStringLiteral("/data/rte"));
}

TEST(GpsAssistantTest, TellsShowingAndClosingAndStartsAgainOnTheFirstPage)
{
    WinGPS_Assistent window(nullptr, "", Qt::Window);
    QSignalSpy shown(&window, &WinGPS_Assistent::sigShow);
    QSignalSpy closed(&window, &WinGPS_Assistent::sigClose);
    window.pageStack()->addWidget(new QWidget);
    window.show();
    ASSERT_EQ(shown.count(), 1);
    // The first argument is the visibility: true on showing, false on closing.
    EXPECT_TRUE(shown.at(0).at(0).toBool());
    window.pageStack()->setCurrentIndex(1);
    window.close();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_FALSE(closed.at(0).at(0).toBool());
    EXPECT_EQ(window.pageStack()->currentIndex(), 0);
}

TEST(GpsAssistantTest, ASettingsSectionWithoutAModelListCannotBeRead)
{
    WinGPS_Assistent window(nullptr, "", Qt::Window);
    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(settingsWithPaths({}), QStringLiteral("Settings")));
    // GPS is absent from the document while PATHS is there but empty; the window has to refuse
    // both.
    XML_File missing = in.element(QStringLiteral("GPS"));
    EXPECT_FALSE(window.readModelList(missing));
    XML_File present = in.element(QStringLiteral("PATHS"));
    EXPECT_FALSE(window.readModelList(present));
}
