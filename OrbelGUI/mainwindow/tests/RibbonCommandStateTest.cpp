// The ribbon's enabling rules over the form: per page and per selection.
#include "MainWindowTestSupport.h"

#include "OrbelGUI/mainwindow/GUI_Orbel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "OrbelGUI/mainwindow/OrbelResources.h"
#include "OrbelGUI/mainwindow/RibbonCommandState.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ribbon_command_state_test {

using mainwindowtest::FormWindow;

namespace {

// The names of the buttons and groups the rules govern that are enabled.
std::set<std::string> enabledOf(FormWindow& form, const RibbonCommandInputs& in)
{
    // The rules run before the flags are read. Callers pass the same form again and again, so the
    // rules must also disable what an earlier call enabled; otherwise leftovers show up in the
    // returned set.
    applyRibbonCommandStates(form, in);
    static const char* governed[] = { "tb_look_map_light", "groupBox_look_content", "groupBox_look_scale",
        "tb_look_content_layer", "tb_look_tour_flight", "tb_look_tour_dia", "tb_look_print_line",
        "tb_look_print_poster", "groupBox_orient_move2d", "groupBox_orient_measure", "tb_orient_move2d_zoomselected",
        "groupBox_orient_cam3d", "tb_create_edit_delete", "tb_create_edit_duplicate", "tb_create_edit_zoom",
        "tb_create_special_circle", "tb_create_special_poi", "tb_create_edit_convert", "tb_create_edit_undo",
        "groupBox_line_points", "tb_line_points_start", "tb_line_points_end", "tb_line_points_after",
        "tb_line_points_before", "tb_line_points_delete", "groupBox_line_attribut", "tb_line_attributes_tunnel",
        "tb_line_attributes_deltunnel", "groupBox_line_edit", "tb_line_edit_split", "tb_line_edit_reduce",
        "tb_line_edit_delheights", "tb_line_edit_filter", "tb_line_edit_raster", "tb_line_analyse_edit",
        "tb_transfer_online_locr", "tb_transfer_import_georef" };
    std::set<std::string> on;
    for (const char* name : governed) {
        QWidget* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value. The test therefore goes on after a missing widget, and the next
        // condition has to check for null again.
        EXPECT_NE(widget, nullptr) << name;
        // The widget's own flag (a button in a disabled group reads as disabled too).
        if (widget && !widget->testAttribute(Qt::WA_ForceDisabled))
            on.insert(name);
    }
    return on;
}

} // namespace

TEST(RibbonCommandState, PagesEnableTheirOwnGroups)
{
    FormWindow form;
    RibbonCommandInputs in;
    in.page3D = true;
    const std::set<std::string> on3D = enabledOf(form, in);
    // The whole set is compared, so a widget enabled in addition fails the test just as a missing
    // one does.
    EXPECT_EQ(on3D, std::set<std::string>({ "tb_look_map_light", "groupBox_orient_cam3d" }));

    in = RibbonCommandInputs();
    // The inputs were reset, so page3D is off again. The two names enabled by the first call must
    // be gone from the second set, although the form is the same.
    in.page2D = true;
    in.photos = true;
    in.undo = true;
    const std::set<std::string> on2D = enabledOf(form, in);
    EXPECT_EQ(on2D,
        std::set<std::string>({ "groupBox_look_content", "groupBox_look_scale", "tb_look_content_layer",
            "tb_look_print_poster", "groupBox_orient_move2d", "groupBox_orient_measure", "tb_create_edit_undo" }));
}

TEST(RibbonCommandState, SelectionsEnableTheirTools)
{
    FormWindow form;
    struct Case {
        const char* what;
        RibbonCommandInputs in;
        std::set<std::string> on;
    };
    // Fills in what describes a selection: number of objects, the four kinds, number of selected
    // points and lock. The page, photo and undo inputs keep their defaults, so the expected sets
    // show the effect of the selection alone.
    auto inputs = [](int selected, bool line, bool routing, bool area, bool point, int points, bool locked) {
        RibbonCommandInputs in;
        in.selected = selected;
        in.line = line;
        in.routing = routing;
        in.area = area;
        in.point = point;
        in.selectedPoints = points;
        in.locked = locked;
        return in;
    };
    // What a single unlocked line enables while none of its points is selected. The cases with
    // selected points add to this set.
    const std::set<std::string> lineTools = { "tb_look_tour_flight", "tb_look_tour_dia",
        "tb_orient_move2d_zoomselected", "tb_create_edit_duplicate", "tb_create_edit_zoom", "tb_create_edit_convert",
        "groupBox_line_points", "tb_line_points_start", "tb_line_points_end", "groupBox_line_attribut",
        "groupBox_line_edit", "tb_line_edit_reduce", "tb_line_edit_delheights", "tb_line_edit_filter",
        "tb_line_edit_raster", "tb_line_analyse_edit", "tb_transfer_import_georef" };
    // Takes the set by value, so lineTools itself stays unchanged for the next case.
    auto plus = [](std::set<std::string> s, std::initializer_list<const char*> more) {
        for (const char* m : more)
            s.insert(m);
        return s;
    };
    // The number of selected points decides about the point tools. One point on a line adds
    // inserting before and after it and splitting, which two points do not allow; two points add
    // the tunnel button, which one does not. Deleting points and deltunnel go with both. An area
    // differs from a line in that tb_line_points_after is enabled without a selected point. The
    // lock takes away the editing groups and tb_create_edit_convert, while duplicating, zooming,
    // the tours and tb_line_analyse_edit stay.
    const Case cases[] = {
        { "several objects", inputs(3, false, false, false, false, 0, false),
            { "tb_orient_move2d_zoomselected", "tb_create_edit_zoom" } },
        { "a point", inputs(1, false, false, false, true, 0, false),
            { "tb_orient_move2d_zoomselected", "tb_create_edit_duplicate", "tb_create_edit_zoom",
                "tb_create_special_circle", "tb_create_special_poi", "tb_create_edit_convert",
                "tb_transfer_online_locr" } },
        { "a line", inputs(1, true, false, false, false, 0, false), lineTools },
        { "a line with one point", inputs(1, true, false, false, false, 1, false),
            plus(lineTools,
                { "tb_line_points_after", "tb_line_points_before", "tb_line_points_delete",
                    "tb_line_attributes_deltunnel", "tb_line_edit_split" }) },
        { "a line with two points", inputs(1, true, false, false, false, 2, false),
            plus(lineTools, { "tb_line_points_delete", "tb_line_attributes_tunnel", "tb_line_attributes_deltunnel" }) },
        { "a locked line", inputs(1, true, false, false, false, 1, true),
            { "tb_look_tour_flight", "tb_look_tour_dia", "tb_orient_move2d_zoomselected", "tb_create_edit_duplicate",
                "tb_create_edit_zoom", "tb_line_analyse_edit", "tb_transfer_import_georef" } },
        { "an area", inputs(1, false, false, true, false, 0, false),
            { "tb_orient_move2d_zoomselected", "tb_create_edit_duplicate", "tb_create_edit_zoom",
                "tb_create_edit_convert", "groupBox_line_points", "tb_line_points_after", "groupBox_line_edit",
                "tb_line_analyse_edit" } },
        { "an area with one point", inputs(1, false, false, true, false, 1, false),
            { "tb_orient_move2d_zoomselected", "tb_create_edit_duplicate", "tb_create_edit_zoom",
                "tb_create_edit_convert", "groupBox_line_points", "tb_line_points_after", "tb_line_points_before",
                "tb_line_points_delete", "tb_line_attributes_deltunnel", "groupBox_line_edit",
                "tb_line_analyse_edit" } },
        { "a routing path with one point", inputs(1, false, true, false, false, 1, false),
            { "tb_look_tour_flight", "tb_orient_move2d_zoomselected", "tb_create_edit_duplicate", "tb_create_edit_zoom",
                "tb_create_edit_convert", "tb_line_points_after", "tb_line_points_before", "tb_line_points_delete",
                "tb_line_attributes_deltunnel", "tb_line_edit_split" } },
    };
    for (const Case& c : cases) {
        const std::set<std::string> got = enabledOf(form, c.in);
        // The differences are gathered in both directions, so one failure message names all the
        // widgets that are wrong in this case. If for example the line case also enabled
        // tb_line_edit_split, it would be listed after "also".
        std::string extra, missing;
        for (const std::string& name : got)
            if (!c.on.count(name))
                extra += name + " ";
        for (const std::string& name : c.on)
            if (!got.count(name))
                missing += name + " ";
        EXPECT_TRUE(extra.empty() && missing.empty()) << c.what << ": also " << extra << "; not " << missing;
    }
}

TEST(RibbonCommandState, TheSelectionTellsKindPointsAndLock)
{
    // The number given to the path decides its kind in the inputs: 5 counts as a line, 7 as a
    // routing path and 3 as an area. The unique pointers keep ownership; the lists below hold bare
    // pointers to the same objects.
    std::unique_ptr<Path> line(new Path(5));
    std::unique_ptr<Path> routing(new Path(7));
    std::unique_ptr<Path> area(new Path(3));
    std::unique_ptr<POI> point(new POI(1, 1));
    // Locked so that two cases can be told apart: alone the point reports its lock, together with
    // the line it does not.
    point->setLocked(true);
    // Kind and lock are reported for exactly one selected object. With line and point together the
    // count is 2 and all the flags stay false, even though one of the two is locked. An empty list
    // gives the same flags with a count of 0.
    struct Case {
        QList<KtGeoObject*> objects;
        bool line, routing, area, point, locked;
        int selected;
    } cases[] = {
        { { line.get() }, true, false, false, false, false, 1 },
        { { routing.get() }, false, true, false, false, false, 1 },
        { { area.get() }, false, false, true, false, false, 1 },
        { { point.get() }, false, false, false, true, true, 1 },
        { { line.get(), point.get() }, false, false, false, false, false, 2 },
        { {}, false, false, false, false, false, 0 },
    };
    for (const Case& c : cases) {
        // Fresh inputs for each case, so that no flag is carried over from the case before.
        RibbonCommandInputs in;
        in.takeSelection(c.objects);
        EXPECT_EQ(in.selected, c.selected);
        EXPECT_EQ(in.line, c.line);
        EXPECT_EQ(in.routing, c.routing);
        EXPECT_EQ(in.area, c.area);
        EXPECT_EQ(in.point, c.point);
        EXPECT_EQ(in.locked, c.locked);
        // The paths were created without points and none was selected, so the point count has to
        // be 0 for all kinds.
        EXPECT_EQ(in.selectedPoints, 0);
    }
}

} // namespace ribbon_command_state_test
