/*
 * Pins down what GPSModels does for a model that overrides almost nothing: the failure values, the
 * text left for takeErrorText, and the settings written to and read from XML. TracksOnly claims
 * tracks and no other group, so a track call fails with the operation's own text while a route or
 * waypoint call is stopped by its group. The calls in the first test share one model and its
 * stored error text, which is therefore taken after each call.
 */
#include "devices/GPSModels.h"
#include "geometry/base/P2D.h"

#include "geoobjects/xml/XML_File.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A model that has tracks but can do nothing with them, and nothing else.
class TracksOnly : public GPSModels {
public:
    QString modelName() const override { return "test"; }
    bool supportsTracks() override { return true; }
};

} // namespace

TEST(GPSModels, BaseOperationsStoreTheirOwnOrTheGroupText)
{
    TracksOnly model;
    EXPECT_EQ(model.trackName(0), QString());
    EXPECT_EQ(model.takeErrorText(), "Es kann kein Trackname erfragt werden.");
    EXPECT_EQ(model.takeErrorText(), QString()); // taken once

    // The call checks its own return value; text is what takeErrorText must give afterwards. An
    // empty text is a real expectation: trackCount reports -1 and explains nothing.
    struct Case {
        std::function<void(GPSModels&)> call;
        const char* text;
    } cases[] = {
        { [](GPSModels& m) {
             GpsTrack t;
             EXPECT_FALSE(m.loadTrack(0, t));
         },
            "Es kann kein einzelner Track geladen werden." },
        { [](GPSModels& m) { EXPECT_FALSE(m.sendTracks({})); }, "Es können keine Tracks gesendet werden." },
        { [](GPSModels& m) { EXPECT_EQ(m.trackCount(), -1); }, "" },
        // a group the model lacks: the group's text replaces the operation's own
        { [](GPSModels& m) { EXPECT_EQ(m.routeName(1), QString()); }, "Es können keine Routen verwaltet werden." },
        { [](GPSModels& m) { EXPECT_FALSE(m.sendRoute(GpsRoute())); }, "Es können keine Routen verwaltet werden." },
        { [](GPSModels& m) { EXPECT_FALSE(m.loadRoutes()); }, "Es können keine Routen verwaltet werden." },
        { [](GPSModels& m) {
             P2D p;
             EXPECT_FALSE(m.loadWaypoint(0, p));
         },
            "Es können keine Wegpunkte verwaltet werden." },
        { [](GPSModels& m) { EXPECT_EQ(m.waypointCount(), -1); }, "Es können keine Wegpunkte verwaltet werden." },
        { [](GPSModels& m) { EXPECT_FALSE(m.checkConnection()); },
            "Es kann nicht geprüft werden, ob ein GPS angeschlossen ist." },
        { [](GPSModels& m) { EXPECT_FALSE(m.detectAutomatically()); },
            "Es kann nicht geprüft werden, ob ein GPS angeschlossen ist." },
    };
    for (const Case& c : cases) {
        c.call(model);
        // Taking the text also empties it, so no case can pass on the text of the one before. The
        // literals hold umlauts, hence fromUtf8.
        EXPECT_EQ(model.takeErrorText(), QString::fromUtf8(c.text)) << c.text;
    }
    // TracksOnly overrides none of these, so they are the defaults that every derived model starts
    // from.
    EXPECT_TRUE(model.supportsSerialConnection());
    EXPECT_TRUE(model.supportsUsbConnection());
    EXPECT_TRUE(model.reservedCapability1());
    EXPECT_FALSE(model.reservedCapability2());
    EXPECT_FALSE(model.canSplitTracks());
}

TEST(GPSModels, SettingsRoundTripAndMissingEntriesKeepTheirValues)
{
    TracksOnly written;
    written.setPort(3);
    written.setBaud(9600);
    written.setMaxTrackPoints(250);
    written.setMaxRoutePoints(30);
    written.setDistributeTrackPoints(false);
    written.setConnectionType(1);
    XML_File out;
    ASSERT_TRUE(out.openStringForSaving("GPS"));
    written.saveSettings(out.addElement("test"));
    const QString text = out.closeToString();
    // The order of the elements is part of the check, so reordering the writes in saveSettings
    // fails here.
    EXPECT_LT(text.indexOf("<Port>3</Port>"), text.indexOf("<Baud>9600</Baud>"));
    EXPECT_LT(text.indexOf("<DistributeRoutePoints>"), text.indexOf("<Connectiontype>1</Connectiontype>"));

    XML_File in;
    ASSERT_TRUE(in.openStringForLoading(text, "GPS"));
    TracksOnly read;
    EXPECT_TRUE(read.loadSettings(in.element("test")));
    EXPECT_EQ(read.getPort(), 3);
    EXPECT_EQ(read.getBaud(), 9600);
    EXPECT_EQ(read.getMaxTrackPoints(), 250);
    EXPECT_EQ(read.getMaxRoutePoints(), 30);
    EXPECT_FALSE(read.getDistributeTrackPoints());
    // Never set on the written model, so this is the default.
    EXPECT_TRUE(read.getDistributeRoutePoints());
    EXPECT_EQ(read.getConnectionType(), 1);

    XML_File partial;
    // The root is called Root although GPS is asked for, and opening must succeed all the same.
    ASSERT_TRUE(partial.openStringForLoading(
        "<Root><test><Baud>19200</Baud><Connectiontype>5</Connectiontype></test></Root>", "GPS"));
    TracksOnly model;
    model.setConnectionType(2);
    model.loadSettings(partial.element("test"));
    EXPECT_EQ(model.getBaud(), 19200);
    EXPECT_EQ(model.getPort(), 1);
    // Port and track points are missing from the section, so a fresh model's 1 and 500 remain.
    EXPECT_EQ(model.getMaxTrackPoints(), 500);
    // The section does hold a connection type, but its 5 is not taken over and the 2 set before
    // loading stays.
    EXPECT_EQ(model.getConnectionType(), 2);
}
