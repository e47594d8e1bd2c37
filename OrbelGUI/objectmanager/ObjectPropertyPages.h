#pragma once

#include <QList>

class KtGeoObject;

// The object properties window as the object manager uses it: a stack with one page per kind of
// object. The window lies above this library and implements it; tests install a fake.
class ObjectPropertyPages {
public:
    // The stack indexes of the pages.
    enum Page {
        NoObject = 0,
        PicturePoint = 1,
        TextPoint = 2,
        Marker = 3,
        Annotation = 4,
        Line = 5,
        Area = 6,
        Container = 7,
        LineList = 8,
        PointList = 9,
        MixedSelection = 10,
        RoutingLine = 11
    };

    virtual ~ObjectPropertyPages() = default;

    virtual int currentPage() const = 0;
    virtual void showPage(int index) = 0;
    // Gives the page its object: a point object for the point pages, a path for the line, area and
    // routing-line pages; null drops it. Other pages ignore it.
    virtual void setPageObject(int index, KtGeoObject* object) = 0;
    // The objects of the line list (8) or point list (9) page.
    virtual void setPageObjects(int index, const QList<KtGeoObject*>& objects) = 0;
    // A new object: the line page adds points at the end, the area page after the current point,
    // the routing-line page makes the routing panel add routing points, a point page shows its second
    // tab with the focus in its entry field.
    virtual void startEditing(int index) = 0;
    // The line and routing-line pages hide or refresh their point tables.
    virtual void hidePointTables() = 0;
    virtual void refreshPointTables() = 0;
    // The line, routing-line and area pages stop taking picked view points.
    virtual void stopPicking() = 0;
    // The point pages uncheck their pick buttons.
    virtual void releasePickButtons() = 0;
    // The shown point page shows its object's position again.
    virtual void showPointPosition() = 0;
    // The line page deletes the selected points of its line, or links a text point to the selected
    // line point.
    virtual void deleteSelectedLinePoints() = 0;
    virtual void labelSelectedLinePoint() = 0;
};
