// The training link's courses, products and camera.
#include "devices/TorvikFacade2.h"

#include "app/Product.h"
#include "app/VersionControl.h"
#include "devices/training/TrainingViews.h"
#include "engine3d/core/Camera.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QFile>
#include <QTextStream>

// Looks the path up afresh on each call; the result is null when nothing is shown, the object is
// gone or the identifier belongs to something other than a path.
Path* TorvikFacade2::shownCoursePath() const
{
    if (shownPathId.isNull())
        return nullptr;
    return dynamic_cast<Path*>(GeoObjectManager::instance()->findObject(shownPathId));
}

// Takes away the path shown before, then shows the given course; null only takes away. A project
// path is made visible and selected, any other course becomes a temporary path in the project.
void TorvikFacade2::showPath(const CourseData* course)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    // The path shown before is looked up by its identifier: the user may have deleted it meanwhile.
    if (Path* before = shownCoursePath()) {
        // A project path belongs to the user and is only hidden and deselected. A temporary one
        // was made here, so it is taken out of the manager first and then deleted.
        if (shownIsProjectPath) {
            before->setVisible(false);
            before->setSelected(false);
            objects->sendSigSelectionChanged();
        } else {
            objects->takeObject(before);
            objects->sendSigObjectListChanged();
            delete before;
        }
    }
    // Reset before the returns below, so an unknown project path leaves nothing recorded as shown.
    shownPathId = KtGUID();
    shownIsProjectPath = false;
    if (!course)
        return;

    Path* shown = nullptr;
    if (course->isProjectPath) {
        shown = dynamic_cast<Path*>(objects->findObject(KtGUID::fromUInt64(course->pathId)));
        if (!shown)
            return;
        shownIsProjectPath = true;
        shown->setVisible(true);
        shown->setSelected(true);
        objects->sendSigSelectionChanged();
    } else {
        shown = new Path(5);
        shown->setName(course->name);
        // A course of the training program's own names no path (identifier 0): the path keeps the
        // identifier it was made with, by which it is found again and taken out of the project.
        if (course->pathId != 0)
            shown->id = KtGUID::fromUInt64(course->pathId);
        shown->setRemark(course->remark);
        for (const CoursePoint& point : course->points)
            shown->appendPoint(point.toPathPoint(), true);
        // The geometry is updated once after all points are in, ahead of the insertion and of the
        // bounding box used for the zoom.
        shown->updateGeometry(false);
        shown->setVisible(true);
        objects->insertObject(shown, 0);
        objects->sendSigObjectListChanged();
        shown->setSelected(true);
        objects->sendSigSelectionChanged();
    }
    // Taken from the path and not from the course, because a course with identifier 0 leaves the
    // path its own identifier.
    shownPathId = shown->id;
    if (TrainingViews* v = views())
        v->zoom2D(shown->boundingBox());
}

PD_CourseData* TorvikFacade2::courseForPathId(const QString& pathId, int32_t* productIndex)
{
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        auto* path = dynamic_cast<Path*>(object);
        if (!path || guidToDecimalText(path->id.toUInt64()) != pathId)
            continue;
        // Each call adds a record, even for a path asked for before. The vector holds pointers, so
        // its growth does not move the courses handed out earlier.
        handedCourses.emplace_back(CourseData::fromPath(*path));
        CourseData& course = *handedCourses.back();
        std::vector<P2D> points;
        for (const CoursePoint& p : course.points)
            points.emplace_back(p.values.geoX, p.values.geoY);
        const QList<int> possible = possibleProducts(points);
        // Products are tried in index order, so the first hit is the lowest matching index.
        if (!possible.isEmpty() && productIndex)
            *productIndex = possible.first();
        return course.record();
    }
    return nullptr;
}

QList<int> TorvikFacade2::possibleProducts(const std::vector<P2D>& points) const
{
    QStringList folders;
    if (const VersionControl* control = VersionControl::instance())
        for (int i = 0; i < control->productCount(); ++i) {
            const Product* product = control->product(i);
            // A missing product still adds an empty entry: productsContaining returns positions in
            // this list, and they must equal the product indexes.
            folders << (product ? product->dataDirectory() : QString());
        }
    return productsContaining(points, folders);
}

namespace {

// Even-odd rule over the edges from vertex k-1 to k; the polygon is not closed from the last vertex
// back to the first, as the border files are drawn.
bool insideTrainingBorder(const std::vector<P2D>& polygon, const P2D& p)
{
    // Each edge crossed to the right of the point flips the result. With the border (0,0), (4,0),
    // (4,4), (0,4), (0,0), the point (2,1) crosses only the edge at x = 4 and is inside, while
    // (-1,1) crosses two and is outside.
    bool inside = false;
    for (std::size_t k = 1; k < polygon.size(); ++k) {
        const P2D& a = polygon[k - 1];
        const P2D& b = polygon[k];
        // One end of the y range is excluded, so a vertex shared by a rising pair of edges counts
        // once. Horizontal edges never match, which keeps the division from meeting a zero.
        if (((p.y >= b.y && p.y < a.y) || (p.y >= a.y && p.y < b.y))
            && p.x < b.x + (p.y - b.y) * (a.x - b.x) / (a.y - b.y))
            inside = !inside;
    }
    return inside;
}

} // namespace

QList<int> TorvikFacade2::productsContaining(const std::vector<P2D>& points, const QStringList& dataFolders)
{
    QList<int> result;
    for (int i = 0; i < dataFolders.size(); ++i) {
        if (dataFolders[i].isEmpty())
            continue;
        QFile file(dataFolders[i] + QStringLiteral("/border_poly"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        std::vector<P2D> polygon;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty())
                continue;
            // A line such as "8.5, 47.2" gives x 8.5 and y 47.2; the decimal sign is a point
            // whatever the system's language.
            const int comma = line.indexOf(QLatin1Char(','));
            polygon.emplace_back(line.left(comma).trimmed().toDouble(), line.mid(comma + 1).trimmed().toDouble());
        }
        // Without the test for empty points, all would stay true and a course without points would
        // match every product that has a border.
        if (polygon.size() < 2 || points.empty())
            continue;
        bool all = true;
        for (const P2D& p : points)
            if (!insideTrainingBorder(polygon, p)) {
                all = false;
                break;
            }
        if (all)
            result << i;
    }
    return result;
}

QString TorvikFacade2::productName(int index) const
{
    const VersionControl* control = VersionControl::instance();
    // The index comes from the caller and is checked against the product count; outside it the
    // name is empty.
    if (!control || index < 0 || index >= control->productCount())
        return QString();
    const VersionControl::ProductEntry* entry = control->productEntry(index);
    return entry ? entry->name : QString();
}

void TorvikFacade2::selectProduct(int index)
{
    if (TrainingViews* v = views()) {
        v->switchProduct(index);
        // The views are handed over again after the switch, as they are when a training starts.
        v->handOverViews();
    }
}

QString TorvikFacade2::productHeightMap(int index) const
{
    const VersionControl* control = VersionControl::instance();
    const Product* product = control ? control->product(index) : nullptr;
    if (!product)
        return QString();
    return product->dataDirectory() + QLatin1Char('/') + QString::fromLocal8Bit(product->heightBase())
        + QString::fromLocal8Bit(product->heightMap());
}

void TorvikFacade2::set3DPosition(const P3D& eye, const P3D& target)
{
    TrainingViews* v = views();
    // Filled with the current camera by v->camera, so everything except position and viewing point
    // is kept.
    Camera camera;
    // An eye on the target has no direction to look in: the camera stays.
    if (!v || (target - eye).length() <= 0 || !v->camera(camera))
        return;
    const V3D d = (target - eye).getNormalized();
    camera.setPosition(eye);
    // Only the direction to the target counts, not its distance: an eye at (0,0,0) and a target at
    // (0,0,10) give the viewing point (0,0,0.2).
    camera.setLookAt(eye + 0.2 * d);
    v->setCamera(camera);
}

P3D TorvikFacade2::terrainPointAt(double x, double y) const
{
    P2D map;
    // The caller's geographic coordinates are converted first, since the views are asked with a
    // map point. Without views the result is a default point.
    CoordManager::instance()->geoToMap(P2D(x, y), map);
    TrainingViews* v = views();
    return v ? v->terrainPoint(map) : P3D();
}
