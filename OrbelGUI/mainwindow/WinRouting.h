#pragma once

#include "OrbelGUI/mainwindow/GUI_Routing.h"
#include "geometry/base/P2D.h"
#include "geoobjects/KtGUID.h"

#include <QWidget>

#include <cstdint>

class Path;
class QMenu;
class QProgressDialog;
class QScrollArea;
class RoutingPanelHost;
class WinRoutingItems;
class WinRoutingOptions;

// The routing page of the side panel. It edits the route of the routing path that the route
// planner works on: route points are added by clicking the map (after a row's "+" or "++") or by
// typing a name, reordered, deleted, and the routing options changed. The points, the calculation
// and the path belong to the planner; after each change the panel redraws its rows from the
// planner, shows the progress of the calculation (events 1103) in a modal dialog, and sets the
// routing commands of the windows around it (through its host) for the number of points.
class WinRouting : public QWidget, public Ui_GUI_Routing {
    Q_OBJECT
public:
    explicit WinRouting(QWidget* page, RoutingPanelHost* host = nullptr);
    ~WinRouting() override;

    void setHost(RoutingPanelHost* value) { panelHost = value; }
    RoutingPanelHost* host() const { return panelHost; }

    // Hands a routing path (or none) to the planner and shows its stored routing parameters.
    void editRoutingPath(Path* path);
    // Picking off and every row's add buttons unchecked; with resetTools the tool modes first.
    void resetPointPicking(bool resetTools);
    bool isPointPicking() const { return picking; }
    bool isContinuous() const { return continuous; }
    int getInsertIndex() const { return insertIndex; }

    WinRoutingItems* pointList() const { return items; }
    WinRoutingOptions* options() const { return optionsPane; }
    QProgressDialog* progressDialog() const { return progress; }
    QScrollArea* scrollArea() const { return scroll; }
    QMenu* contextMenu() const { return menu; }

    // The warning after an edit whose calculation found no route, parented to the widget that asked.
    static void checkNoRoute(QWidget* parent);

public slots:
    void slotEndRouting();
    void slotClickedEndRouting();
    void slotClickedClearRouting();
    void slotSetRoutingEnabled(bool on);
    void slotPreSwitchProduct() { }
    // The options are built again from the new product's parameters.
    void slotSwitchProduct();
    void slotDeleteSelectedPoint();
    void slotAddPoint(int row, bool continuous, bool stop);
    void slotProcess2DPickPoint(P2D position);
    void slotPoiPositionChanged();
    void slotRefreshView();
    void slotShowRoutingOptions(bool show);
    void slotShowRoutingOptions_Menu();
    void slotProgressCanceled();
    void slotNameSelected();
    void slotZoomOnPath();
    void slotDeletingPath(Path* path);
    void slotUndoOccured(KtGUID id);

protected:
    void customEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void uncheckAllAdd();
    void fitPointList();

    RoutingPanelHost* panelHost = nullptr;
    WinRoutingItems* items = nullptr;
    QProgressDialog* progress = nullptr;
    std::int32_t progressMaximum = 0;
    QScrollArea* scroll = nullptr;
    QMenu* menu = nullptr;
    bool enabled = false;
    WinRoutingOptions* optionsPane = nullptr;
    std::int32_t insertIndex = 0;
    bool continuous = false;
    bool picking = false;
};
