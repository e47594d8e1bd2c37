/*
 * Keeps a camera and a set of text fields and dials in step, in both directions. A camera from
 * outside is written into the fields with updating set, so that the dials' own signals are
 * ignored. In the other direction a moved dial first rewrites the angle texts, then applyFields
 * rebuilds the camera from the texts and sigCameraChanged reports it. The camera therefore gets no
 * more digits than the texts show.
 */
#include "views/WMinCamera.h"

#include "engine3d/core/TerrainQuery.h"
#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "views/WGLQt.h"

#include <QCoreApplication>
#include <QDial>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

double number(const QLineEdit* field)
{
    return field->text().trimmed().toDouble();
}

QString twoDecimals(double value)
{
    return QString::asprintf("%#1.2f", value);
}

} // namespace

WMinCamera::WMinCamera(QWidget* parent, const char* name, int modal)
    : QDialog(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal != 0);
    setupUi(this);
    setMaximumSize(185, 619);
    Slider_dir->setNotchTarget(30000);
    Slider_decl->setNotchTarget(30000);
    connect(Slider_dir, &QDial::valueChanged, this, &WMinCamera::slotSliderChanged);
    connect(Slider_decl, &QDial::valueChanged, this, &WMinCamera::slotSliderChanged);
    connect(button_markPos, &QPushButton::pressed, this, &WMinCamera::slotMarkPosButton);
}

double WMinCamera::groundHeight(double x, double y)
{
    const TerrainQuery* terrain = GeoObjectManager::instance()->terrainMediator();
    return terrain ? terrain->terrainPointAt(P2D(x, y)).z : 0.0;
}

void WMinCamera::setCamera(const Camera& value)
{
    // Nothing is emitted on this path, so a camera passed in by the 3D view is not sent back to
    // it.
    camera = value;
    showCamera();
}

void WMinCamera::anglesFromCamera()
{
    V3D view = camera.lookAt - camera.eye;
    // When eye and look-at point coincide the vector stays zero, which gives tilt 0 and heading 0.
    if (view.length() > 0)
        view = (1.0 / view.length()) * view;
    direction = P3D(view.x, view.y, view.z);
    // Rounding can push z slightly past 1, where acos has no result, hence the clamp.
    tilt = 90 - std::acos(std::clamp(direction.z, -1.0, 1.0)) * 180 / pi;
    // With x as the first argument the angle counts clockwise from north: a view along (-1, 0, 0)
    // gives -90, which becomes 270.
    heading = std::atan2(direction.x, direction.y) * 180 / pi;
    if (heading < 0)
        heading += 360;
    // A tiny negative angle plus 360 can round to exactly 360.
    if (heading == 360)
        heading = 0;
}

void WMinCamera::directionFromAngles()
{
    // The inverse of anglesFromCamera: tilt 30 and heading 90 give about (0.87, 0, 0.5).
    const double t = tilt * pi / 180, h = heading * pi / 180;
    direction = P3D(std::cos(t) * std::sin(h), std::cos(t) * std::cos(h), std::sin(t));
}

void WMinCamera::showCamera()
{
    // setValue emits valueChanged at once; without the flag slotSliderChanged would rebuild the
    // camera from rounded texts and a tilt dial not yet moved.
    updating = true;
    CoordManager* coords = CoordManager::instance();
    const P3D eye = camera.eye;
    const P2D origin = coords->sceneOrigin();
    // The camera holds scene coordinates but the terrain is asked by absolute ones, so the origin
    // is added back.
    const float aboveGround = static_cast<float>(eye.z - groundHeight(eye.x + origin.x, eye.y + origin.y));
    P2D geo;
    coords->sceneToGeo(P2D(eye.x, eye.y), geo);
    QString first, second;
    coords->formatPosition(geo.x, geo.y, first, second, false);
    const bool geographic = coords->displayFormat() == 1;
    xan->setText(geographic ? tr("Länge:") : tr("Rechts:"));
    yan->setText(geographic ? tr("Breite:") : tr("Hoch:"));
    zan->setText(tr("Höhe:"));
    LineEdit_ex->setText(first);
    LineEdit_ey->setText(second);
    LineEdit_ez->setText(QString::asprintf("%#1.1f", aboveGround));
    anglesFromCamera();
    LineEdit_dir->setText(twoDecimals(heading));
    LineEdit_decl->setText(twoDecimals(tilt));
    // Heading 270 gives 450, wrapped to 90, so the dial holds 90000; a tilt of -10 gives 280000.
    float dial = static_cast<float>(heading) + 180.0f;
    if (dial >= 360.0f)
        dial -= 360.0f;
    Slider_dir->setValue(static_cast<int>(dial * 1000.0f));
    Slider_decl->setValue(static_cast<int>((270.0f - static_cast<float>(tilt)) * 1000.0f));
    updating = false;
}

void WMinCamera::applyFields()
{
    CoordManager* coords = CoordManager::instance();
    const P2D geo = coords->parsePosition(LineEdit_ex->text(), LineEdit_ey->text());
    P2D scene;
    coords->geoToScene(geo, scene);
    const P2D origin = coords->sceneOrigin();
    // The typed height counts from the ground at the new position: over ground at 200, a 50 puts
    // the eye at 250.
    const P3D eye(scene.x, scene.y, groundHeight(scene.x + origin.x, scene.y + origin.y) + number(LineEdit_ez));
    camera.setPosition(eye);
    heading = number(LineEdit_dir);
    // At 90 the horizontal part of the direction would vanish, and the heading with it.
    tilt = std::clamp(number(LineEdit_decl), -89.0, 89.0);
    directionFromAngles();
    camera.setLookAt(eye + V3D(direction.x, direction.y, direction.z));
}

void WMinCamera::slotRotDecl(int delta)
{
    // A delta of 120 moves the dial by 600, which is 0.6 degrees; valueChanged then brings
    // slotSliderChanged to update the camera.
    Slider_dir->setValue(Slider_dir->value() + delta * 5);
}

void WMinCamera::slotSliderChanged()
{
    if (updating)
        return;
    float h = static_cast<float>(Slider_dir->value()) / 1000.0f + 180.0f;
    if (h > 360.0f)
        h -= 360.0f;
    LineEdit_dir->setText(twoDecimals(h));
    const float t = std::clamp(270.0f - static_cast<float>(Slider_decl->value()) / 1000.0f, -89.0f, 89.0f);
    LineEdit_decl->setText(twoDecimals(t));
    applyFields();
    emit sigCameraChanged(camera);
}

void WMinCamera::slotControlChanged()
{
    if (updating)
        return;
    const P3D before = camera.eye;
    applyFields();
    const P3D after = camera.eye;
    if (std::fabs(after.x - before.x) > 1e-6 || std::fabs(after.y - before.y) > 1e-6
        || std::fabs(after.z - before.z) > 1e-6) {
        showCamera();
        emit sigCameraChanged(camera);
    }
}

void WMinCamera::keyPressEvent(QKeyEvent* event)
{
    // Accepted before any test, so no key that arrives here reaches QDialog's own handler, which
    // would close the dialog on Escape.
    event->accept();
    if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        == Qt::ShiftModifier)
        return;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return;
    applyFields();
    showCamera();
    emit sigCameraChanged(camera);
}

void WMinCamera::slotMarkPosButton()
{
    const QString text = QStringLiteral("( ") + LineEdit_ex->text() + QStringLiteral(" / ") + LineEdit_ey->text()
        + QStringLiteral(" )");
    const P2D geo = CoordManager::instance()->parsePosition(LineEdit_ex->text(), LineEdit_ey->text());
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (QtUndoStack* stack = QtUndoStack::instance()) {
        auto* command = new CmdGomChanged(QCoreApplication::translate("Objektfenster", "Objekt erstellt"));
        // The snapshot is taken before the point is added, so the command holds the list without
        // it. When there is no undo stack the point is added all the same.
        command->setObjectList(manager->snapshot());
        stack->push(command);
    }
    auto* point = new POI(1, 1);
    point->setGeoPosition(geo);
    manager->addObjectNamed(point, text);
    point->setText(2, text);
    manager->sendSigObjectListChanged();
}
