/*
 * Turns the selection into flags, and the flags into the enabled state of the ribbon's controls.
 * takeSelection writes only the selection's part of the inputs; the page, tree, undo and photo
 * fields stay as the caller set them. applyRibbonCommandStates decides from these inputs alone, so
 * takeSelection has to run first for the ribbon to match the selection.
 */
#include "OrbelGUI/mainwindow/RibbonCommandState.h"

#include "OrbelGUI/mainwindow/GUI_Orbel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"

namespace {

const int lineDrawType = 5;
const int routingDrawType = 7;

} // namespace

void RibbonCommandInputs::takeSelection(const QList<KtGeoObject*>& objects)
{
    selected = objects.size();
    // Cleared before the early return, so that an empty or multiple selection keeps no flag or
    // point count of the one before.
    line = routing = area = point = locked = false;
    selectedPoints = 0;
    if (selected != 1)
        return;
    KtGeoObject* one = objects.first();
    locked = one->isLocked();
    if (one->type() == GEO_PATH) {
        auto* path = static_cast<Path*>(one);
        line = path->drawType() == lineDrawType;
        routing = path->drawType() == routingDrawType;
        // For a path exactly one of the three flags is true: draw type 5 gives line, 7 gives
        // routing, and every other type counts as area.
        area = !line && !routing;
        selectedPoints = path->selectedPointCount();
    } else if (one->type() == GEO_POI) {
        point = true;
    }
}

void applyRibbonCommandStates(Ui_GUI_Orbel& f, const RibbonCommandInputs& in)
{
    const bool one = in.selected == 1;
    // Without a single selected object locked is false, so open is true then. The rules that use
    // open therefore also ask for one, a kind flag or a point count.
    const bool open = !in.locked;
    const int s = in.selectedPoints;
    f.tb_look_map_light->setEnabled(in.page3D);
    f.groupBox_look_content->setEnabled(in.page2D);
    f.groupBox_look_scale->setEnabled(in.page2D);
    f.tb_look_content_layer->setEnabled(in.photos);
    f.tb_look_tour_flight->setEnabled(in.line || in.routing);
    f.tb_look_tour_dia->setEnabled(in.line);
    f.tb_look_print_line->setEnabled(in.page2D && (in.line || in.routing));
    f.tb_look_print_poster->setEnabled(in.page2D);
    f.groupBox_orient_move2d->setEnabled(in.page2D);
    f.groupBox_orient_measure->setEnabled(in.page2D);
    f.tb_orient_move2d_zoomselected->setEnabled(in.selected > 0);
    f.groupBox_orient_cam3d->setEnabled(in.page3D);
    f.tb_create_edit_delete->setEnabled(in.treeSelected > 0);
    f.tb_create_edit_duplicate->setEnabled(one);
    f.tb_create_edit_zoom->setEnabled(in.selected > 0);
    f.tb_create_special_circle->setEnabled(in.point);
    f.tb_create_special_poi->setEnabled(in.point);
    f.tb_create_edit_convert->setEnabled(one && open);
    f.tb_create_edit_undo->setEnabled(in.undo);
    f.groupBox_line_points->setEnabled((in.line || in.area) && open);
    f.tb_line_points_start->setEnabled(in.line && open);
    f.tb_line_points_end->setEnabled(in.line && open);
    // An area gets this button without a selected point, other paths need exactly one. With an
    // unlocked area and s = 0 it is enabled while the next one is not.
    f.tb_line_points_after->setEnabled((in.area || s == 1) && open);
    f.tb_line_points_before->setEnabled(s == 1 && open);
    f.tb_line_points_delete->setEnabled(s > 0 && open);
    f.groupBox_line_attribut->setEnabled(in.line && open);
    f.tb_line_attributes_tunnel->setEnabled(s > 1 && open);
    f.tb_line_attributes_deltunnel->setEnabled(s > 0 && open);
    f.groupBox_line_edit->setEnabled((in.line || in.area) && open);
    f.tb_line_edit_split->setEnabled(!in.area && s == 1 && open);
    f.tb_line_edit_reduce->setEnabled(in.line && open);
    f.tb_line_edit_delheights->setEnabled(in.line && open);
    f.tb_line_edit_filter->setEnabled(in.line && open);
    f.tb_line_edit_raster->setEnabled(in.line && open);
    f.tb_line_analyse_edit->setEnabled(in.line || in.area);
    f.tb_transfer_online_locr->setEnabled(in.point);
    f.tb_transfer_import_georef->setEnabled(in.line);
}
