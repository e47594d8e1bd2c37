/*
 * Holds the property pages in one widget stack and passes calls from the object window on to the
 * page that a stack index names. Showing a page and giving it an object are separate steps:
 * showPage() only switches the stack, while setPageObject() and setPageObjects() only fill or
 * empty a page, visible or not. The pages keep pointers to objects they do not own, so the
 * constructor also subscribes to the deletion of lines.
 */
#include "OrbelGUI/properties/WinObjectProperties.h"

#include "OrbelGUI/properties/WinAnnotationsProperties.h"
#include "OrbelGUI/properties/WinMarkerProperties.h"
#include "OrbelGUI/properties/WinPOIListProperties.h"
#include "OrbelGUI/properties/WinPathListProperties.h"
#include "OrbelGUI/properties/WinPicPoiProperties.h"
#include "OrbelGUI/properties/WinPolygonProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "OrbelGUI/properties/WinTextPoiProperties.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A plain stack page holding one property page in its own layout.
template<class Page> Page* addPropertyStackPage(QStackedWidget* stack, const char* pageName, const char* name)
{
    // The stack holds this wrapper, not the page itself. Code that starts from the stack's current
    // widget must therefore search its children for the page, as showPointPosition() does.
    auto* holder = new QWidget(stack);
    holder->setObjectName(QString::fromLatin1(pageName));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new Page(holder);
    page->setObjectName(QString::fromLatin1(name));
    layout->addWidget(page);
    stack->addWidget(holder);
    // The caller gets the inner page to keep as a member; its holder owns it through Qt's parent
    // relation.
    return page;
}

// Adds a page that shows only a centred text, for selections that have no properties to edit. The
// text is passed in already translated.
QLabel* addPropertyLabelPage(QStackedWidget* stack, const char* pageName, const char* name, const QString& text)
{
    auto* holder = new QWidget(stack);
    holder->setObjectName(QString::fromLatin1(pageName));
    auto* layout = new QVBoxLayout(holder);
    auto* label = new QLabel(text, holder);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setMaximumWidth(330);
    layout->addWidget(label);
    stack->addWidget(holder);
    return label;
}

POI* pointObjectOf(KtGeoObject* object)
{
    // Gives null for a null object and for one that is not a point, so callers can use the result
    // as their test.
    return dynamic_cast<POI*>(object);
}
} // namespace

WinObjectProperties::WinObjectProperties(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("GUI_ObjectProperties"));
    setWindowTitle(tr("Objekteigenschaften"));
    setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/objekteigenschaften.png")));
    resize(134, 356);
    setMaximumWidth(330);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(3);
    grid->setContentsMargins(3, 3, 3, 3);
    widgetStack = new QStackedWidget(this);
    widgetStack->setObjectName(QStringLiteral("widgetStack"));
    widgetStack->setMinimumHeight(350);
    grid->addWidget(widgetStack, 0, 0);

    // The order of these calls fixes the stack indexes: this page gets 0, the picture page 1, and
    // the routing page, added last, 11. The page constants used below must match, so a page
    // inserted in between would shift those after it.
    label = addPropertyLabelPage(widgetStack, "beginStackPage", "label", tr("Keine Objekte markiert"));
    winPicPoiProperties
        = addPropertyStackPage<WinPicPoiProperties>(widgetStack, "picPOIStackPage", "winPicPoiProperties");
    winPicPoiProperties->setMinimumHeight(100);
    winTextPoiProperties
        = addPropertyStackPage<WinTextPoiProperties>(widgetStack, "textPOIStackPage", "winTextPoiProperties");
    winTextPoiProperties->setMinimumHeight(100);
    winMarkerProperties
        = addPropertyStackPage<WinMarkerProperties>(widgetStack, "markerPOIStackPage", "winMarkerProperties");
    winAnnotationsProperties = addPropertyStackPage<WinAnnotationsProperties>(
        widgetStack, "annotationsPOIStackPage", "winAnnotationsProperties");
    winPathProperties = addPropertyStackPage<WinPathProperties>(widgetStack, "pathStackPage", "winPathProperties");
    winPolygonProperties
        = addPropertyStackPage<WinPolygonProperties>(widgetStack, "polyStackPage", "winPolygonProperties");
    // This empty page takes index 7; without it the line list would move from 8 to 7 and the later
    // pages with it.
    auto* container = new QWidget(widgetStack);
    container->setObjectName(QStringLiteral("containerStackPage"));
    widgetStack->addWidget(container);
    widgetPathList = addPropertyStackPage<WinPathListProperties>(widgetStack, "pathListPage", "widgetPathList");
    widgetPOIList = addPropertyStackPage<WinPOIListProperties>(widgetStack, "POIListPage", "widgetPOIList");
    label_2 = addPropertyLabelPage(widgetStack, "Seite", "label_2", tr("Gemischte Auswahl"));
    winRoutingPathProperties
        = addPropertyStackPage<WinRoutingPathProperties>(widgetStack, "RoutingPathPage", "winRoutingPathProperties");
    // The picture field takes names typed or chosen, not dropped files.
    winPicPoiProperties->picLineEdit->setAcceptDrops(false);
    widgetStack->setCurrentIndex(RoutingLine);
    // A line deleted while a page shows it (an undo that takes it out of the project, a closed or
    // emptied project) is forgotten at once: the pages answer the line editor's and the points'
    // signals that come before the object window hands them their new objects or none.
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigDeletingPath, this, [this](Path* path) {
        // The three tests are independent because pages keep their object while another page is
        // shown, so the same line can be set on more than one. Only the pointers are compared; the
        // line itself is not accessed.
        if (winPathProperties->currentPath() == path)
            winPathProperties->setPath(nullptr);
        if (winRoutingPathProperties->currentPath() == path)
            winRoutingPathProperties->setPath(nullptr);
        if (winPolygonProperties->currentPath() == path)
            winPolygonProperties->clearObject();
    });
}

int WinObjectProperties::currentPage() const
{
    return widgetStack->currentIndex();
}

void WinObjectProperties::showPage(int index)
{
    // Indexes outside the stack leave the current page as it is; with twelve pages, that means -1
    // or 12, for example.
    if (index >= 0 && index < widgetStack->count())
        widgetStack->setCurrentIndex(index);
}

void WinObjectProperties::setPageObject(int index, KtGeoObject* object)
{
    // Null when the object is a point or null itself. The line pages then receive a null path,
    // which empties them.
    auto* path = dynamic_cast<Path*>(object);
    switch (index) {
    case Line:
        winPathProperties->setPath(path);
        break;
    case RoutingLine:
        winRoutingPathProperties->setPath(path);
        break;
    case Area:
        // The area page is emptied through clearObject(), not through a null path, just as in the
        // deletion handler above.
        if (path)
            winPolygonProperties->setPath(path);
        else
            winPolygonProperties->clearObject();
        break;
    case PicturePoint:
    case TextPoint:
    case Marker:
    case Annotation: {
        // The casts give the branches of the conditional a common type; pointers to two different
        // page classes would not convert to each other.
        PointPropertiesPage* page = index == PicturePoint ? static_cast<PointPropertiesPage*>(winPicPoiProperties)
            : index == TextPoint                          ? winTextPoiProperties
            : index == Marker                             ? static_cast<PointPropertiesPage*>(winMarkerProperties)
                                                          : winAnnotationsProperties;
        // setObject() ignores null, so without the clearObject() branch the page would keep its
        // former point.
        if (POI* point = pointObjectOf(object))
            page->setObject(point);
        else
            page->clearObject();
        break;
    }
    default:
        break;
    }
}

void WinObjectProperties::setPageObjects(int index, const QList<KtGeoObject*>& objects)
{
    if (index == LineList) {
        // Objects of other kinds are dropped and the order is kept: a line, a point and a line
        // give a list of two lines. If nothing fits, the page receives an empty list. Points are
        // filtered in the same way below.
        QList<Path*> lines;
        for (KtGeoObject* object : objects)
            if (auto* path = dynamic_cast<Path*>(object))
                lines << path;
        widgetPathList->setObjects(lines);
    } else if (index == PointList) {
        QList<POI*> points;
        for (KtGeoObject* object : objects)
            if (POI* point = pointObjectOf(object))
                points << point;
        widgetPOIList->setObjects(points);
    }
}

void WinObjectProperties::startEditing(int index)
{
    // The index names the page to start on, whether or not it is the one shown. The list, label
    // and container pages have no editing to start and fall through to the default.
    switch (index) {
    case Line:
        winPathProperties->activatePathCreation(true);
        break;
    case Area:
        winPolygonProperties->activatePolyCreation(true);
        break;
    case RoutingLine:
        winRoutingPathProperties->activatePathCreation(true);
        break;
    case PicturePoint:
        winPicPoiProperties->activateWidget();
        break;
    case TextPoint:
        winTextPoiProperties->activateWidget();
        break;
    case Marker:
        winMarkerProperties->activateWidget();
        break;
    case Annotation:
        winAnnotationsProperties->activateWidget();
        break;
    default:
        break;
    }
}

void WinObjectProperties::showPointTable(bool on)
{
    // The table for an area's points belongs to the line page too, which is handed the area's path
    // for it. Switching off goes through slotEditPoints(false) for areas as well, so only the
    // opening needs the special case.
    if (on && currentPage() == Area)
        winPathProperties->showPointEditor(winPolygonProperties->currentPath());
    else
        winPathProperties->slotEditPoints(on);
}

void WinObjectProperties::hidePointTables()
{
    // Both pages are told, whichever is shown, because each has a point editor of its own.
    winPathProperties->hidePointEditor();
    winRoutingPathProperties->hidePointEditor();
}

void WinObjectProperties::refreshPointTables()
{
    winPathProperties->refreshPointEditor();
    winRoutingPathProperties->refreshPointEditor();
}

void WinObjectProperties::stopPicking()
{
    // Covers the line, routing and area pages only; picking on the four point pages ends through
    // releasePickButtons().
    winPathProperties->stopPicking();
    winRoutingPathProperties->stopPicking();
    winPolygonProperties->stopPicking();
}

void WinObjectProperties::releasePickButtons()
{
    // The element type is spelled out because the four pointers have different classes and a plain
    // braced list could not deduce one.
    for (PointPropertiesPage* page : std::initializer_list<PointPropertiesPage*> {
             winPicPoiProperties, winTextPoiProperties, winMarkerProperties, winAnnotationsProperties })
        page->resetPickButton();
}

void WinObjectProperties::showPointPosition()
{
    // The current widget is the holder, so the page is looked up among its children by the common
    // base class. Where none is found, as on the label pages, nothing happens.
    if (auto* page = widgetStack->currentWidget()->findChild<PointPropertiesPage*>())
        page->refreshPosition();
}

void WinObjectProperties::deleteSelectedLinePoints()
{
    // Goes to the line page whichever page is shown, and so does labelSelectedLinePoint().
    winPathProperties->slotDeleteSelectedWaypoint();
}

void WinObjectProperties::labelSelectedLinePoint()
{
    winPathProperties->slotTextAtPoint();
}
