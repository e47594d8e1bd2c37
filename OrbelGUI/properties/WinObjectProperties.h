#pragma once

#include "OrbelGUI/objectmanager/ObjectPropertyPages.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class WinAnnotationsProperties;
class WinMarkerProperties;
class WinPathListProperties;
class WinPathProperties;
class WinPicPoiProperties;
class WinPOIListProperties;
class WinPolygonProperties;
class WinRoutingPathProperties;
class WinTextPoiProperties;

// The property window on the side panel's property page: a stack with one page per kind of object
// (the indexes of ObjectPropertyPages). It has no logic of its own: the object manager chooses the
// page and hands it its object through ObjectPropertyPages; the main window connects the pages'
// signals to its redraws and to the object manager.
class WinObjectProperties : public QWidget, public ObjectPropertyPages {
    Q_OBJECT
public:
    explicit WinObjectProperties(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The object manager's view of the pages.
    int currentPage() const override;
    void showPage(int index) override;
    void setPageObject(int index, KtGeoObject* object) override;
    void setPageObjects(int index, const QList<KtGeoObject*>& objects) override;
    void startEditing(int index) override;
    void hidePointTables() override;
    // The ribbon's point table: on the line page's table, for an area too (areas have none of their own).
    void showPointTable(bool on);
    void refreshPointTables() override;
    void stopPicking() override;
    void releasePickButtons() override;
    void showPointPosition() override;
    void deleteSelectedLinePoints() override;
    void labelSelectedLinePoint() override;

    QStackedWidget* widgetStack = nullptr; // children, as all pages
    QLabel* label = nullptr;
    WinPicPoiProperties* winPicPoiProperties = nullptr;
    WinTextPoiProperties* winTextPoiProperties = nullptr;
    WinMarkerProperties* winMarkerProperties = nullptr;
    WinAnnotationsProperties* winAnnotationsProperties = nullptr;
    WinPathProperties* winPathProperties = nullptr;
    WinPolygonProperties* winPolygonProperties = nullptr;
    WinPathListProperties* widgetPathList = nullptr;
    WinPOIListProperties* widgetPOIList = nullptr;
    QLabel* label_2 = nullptr;
    WinRoutingPathProperties* winRoutingPathProperties = nullptr;
};
