#pragma once

#include "OrbelGUI/mainwindow/GUI_RoutingItem.h"

#include <QWidget>

#include <cstdint>

class WinRouting;
struct RouteStop;

// One row of the route point list: the point's flag (via points numbered by their position), its
// name in a type-ahead field and its distance from the start; "+" and "++" arm the panel's map
// picking before the point. A row can be dragged onto another to move its point there. The empty
// last row stands for a new point.
class WinRoutingItem : public QWidget, public Ui_GUI_RoutingItem {
    Q_OBJECT
public:
    WinRoutingItem(QWidget* parent, WinRouting* panel);

    // distance: metres along the route from the start.
    void showPoint(const RouteStop& point, int index, double distance);
    void clearPoint(int index);
    int getIndex() const { return index; }

    // Whether a drag from the widget may drop here: another row of the same list.
    bool acceptsDragFrom(const QObject* source) const;
    // Moves the source row's point to this row's place.
    void dropFrom(const WinRoutingItem* source);

signals:
    void sigNeedRefreshRoutingItems();
    void sigAddPoint(int row, bool continuous, bool stop);
    void sigNameChanged(int row, const QString& text);

public slots:
    void slotMoveUpClicked();
    void slotMoveDownClicked();
    void slotRemoveClicked();
    void slotZoomOnPoint();
    void slotNameEdited(const QString& text);
    void slotAddPoint();
    void slotAddContinuesPoints();
    void slotNameChanged(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void bindRowActions();
    void dropRowActions();
    void changed();

    WinRouting* panel;
    int index = -1;
    bool updating = false;
};
