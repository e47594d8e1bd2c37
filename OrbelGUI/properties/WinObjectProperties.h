#pragma once

#include "OrbelGUI/objectmanager/ObjectPropertyPages.h"

#include <QWidget>

class QStackedWidget;
class WinPathProperties;
class WinRoutingPathProperties;

// The property pages of the selected object on the side panel's property page: a stack with one
// page per kind of object. So far it holds the line page and the routing line page; the object
// manager shows its pages by their indexes (the others show the empty page meanwhile).
class WinObjectProperties : public QWidget, public ObjectPropertyPages {
    Q_OBJECT
public:
    explicit WinObjectProperties(QWidget* page);

    // The object manager's view of the pages.
    int currentPage() const override { return shownPage; }
    void showPage(int index) override;
    void setPageObject(int index, KtGeoObject* object) override;
    void setPageObjects(int index, const QList<KtGeoObject*>& objects) override;
    void startEditing(int index) override;
    void hidePointTables() override;
    void refreshPointTables() override;
    void stopPicking() override;
    void releasePickButtons() override {}
    void showPointPosition() override {}
    void deleteSelectedLinePoints() override;
    void labelSelectedLinePoint() override;

    QStackedWidget* pageStack = nullptr; // children
    WinPathProperties* winPathProperties = nullptr;
    WinRoutingPathProperties* winRoutingPathProperties = nullptr;

private:
    int shownPage = NoObject;
};
