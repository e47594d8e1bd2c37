#include "app/IdleLoop.h"

#include "app/ElevationLoading.h"
#include "app/HeightReadout.h"
#include "app/Prompt.h"
#include "app/ShellServices.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "engine3d/core/ElevationModel.h"
#include "geoobjects/GeoObjectManager.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

#include <cstdlib>
#include <thread>

namespace {

// The 3D view's repaints after its last change, for the terrain tiles that arrive meanwhile.
constexpr int followUpTicks = 15;
constexpr int idleInterval = 50;
// The button value by which the 3D view tells the synthetic move from a real one.
constexpr int syntheticButton = 1000;

} // namespace

void heightReadoutJob()
{
    HeightReadout* record = heightReadout;
    if (!record)
        return;
    // Only the job that finds no other inside computes; the count guards one lookup at a time.
    if (record->busy.fetch_add(1) == 0) {
        const std::int32_t x = record->x.load();
        const std::int32_t y = record->y.load();
        // The model locks itself: the GUI thread may load it again meanwhile.
        const double h = ElevationModel::instance()->heightAt(x, y);
        record->height.store(static_cast<std::int32_t>(h));
        record->lastX.store(x);
        record->lastY.store(y);
        record->ready.store(1, std::memory_order_release);
    }
    record->busy.fetch_sub(1);
}

IdleLoop::IdleLoop()
{
    ShellServices* shell = shellServices();
    if (!shell || !shell->displayManager3D())
        std::exit(1);
    VersionControl* product = VersionControl::instance();
    if (!loadElevationModel(QString::fromUtf8(product->heightBase()), QString::fromUtf8(product->heightMap()))) {
        promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"), tr("Kann ProfilDaten nicht laden."), QMessageBox::Ok);
        std::exit(1);
    }
    connect(frameTimer(), &QTimer::timeout, this, &IdleLoop::slotIdleAction);
}

void IdleLoop::slotIdleAction()
{
    if (printJobRunning)
        return;
    ShellServices* shell = shellServices();
    if (!shell)
        return;
    QTimer* timer = frameTimer();
    timer->setInterval(0);
    GeoObjectManager* objects = GeoObjectManager::instance();

    if (shell->view3DMouseState() != 0) {
        // A button is held in the 3D view: only the right button repaints from here.
        if (shell->view3DPressedButton() == 2) {
            if (shell->view3DNeedsRepaint()) {
                shell->view3DUpdateScene();
                shell->win3DUpdateStatusBar();
                redrawTicks3D = followUpTicks;
            } else if (redrawTicks3D > 0) {
                shell->view3DUpdateScene();
                shell->win3DUpdateStatusBar();
                --redrawTicks3D;
            }
        }
        // The view repeats its last navigation step for this move (the queue deletes the event).
        if (QWidget* view = shell->view3DWidget())
            QCoreApplication::postEvent(view,
                new QMouseEvent(QEvent::MouseMove, QPointF(10, 10), static_cast<Qt::MouseButton>(syntheticButton),
                    Qt::MouseButtons(1), Qt::NoModifier));
    } else {
        if (shell->view3DNeedsRepaint() || objects->needsRedraw3D()) {
            shell->view3DKeepAboveTerrain();
            shell->view3DUpdateScene();
            shell->win3DUpdateStatusBar();
            objects->setRedraw3D(false);
            redrawTicks3D = followUpTicks;
        } else if (redrawTicks3D > 0) {
            shell->view3DKeepAboveTerrain();
            shell->view3DUpdateScene();
            shell->win3DUpdateStatusBar();
            --redrawTicks3D;
        }

        HeightReadout* record = heightReadout;
        if (record && ConfigManager::instance()->showHeight2D != 0
            && (record->x != record->lastX || record->y != record->lastY) && record->x > 0 && record->busy == 0)
            std::thread(heightReadoutJob).detach();

        timer->setInterval(idleInterval);
    }

    shell->win2DUpdateReadout();

    // The 2D view paints only when what it shows changed or still changes: every source of a later
    // change asks for its frame (map tiles and features still loading, a fade's next step, the photo
    // layer's arrivals), so an unchanged map is not drawn again. The flag goes down before the
    // paint, so that what the paint asks for is the next tick's.
    if (shell->view2DChanged() || shell->featuresHaveNewData() || objects->needsRedraw2D()) {
        objects->setRedraw2D(false);
        shell->view2DRefresh();
        shell->win2DUpdateStatusBar();
    }

    shell->view2DEmitClippingArea();
    shell->doCameraFlight();
    if (objects->updatePaths())
        shell->view3DUpdateScene();
    shell->view2DUpdatePhotoLayer();
}
