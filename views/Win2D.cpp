#include "views/Win2D.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/Viewer2D.h"

#include <QFileInfo>
#include <QStatusBar>

namespace {

// The texture file of the current data basis: its folder followed by its MAP_FILE.
QByteArray mapTextureFile(const VersionControl* product)
{
    return product->dataBasisFolder2D().toLocal8Bit() + product->mapFile();
}

} // namespace

Win2D::Win2D(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Win2D"));
    setWindowTitle(tr("2D-Ansicht"));
    VersionControl* product = VersionControl::instance();
    const int startBasis = ConfigManager::instance()->startData2D;
    if (startBasis >= 0 && startBasis < product->dataBasis2DCount())
        product->setDataBasis2DIndex(startBasis);
    product->selectDataBasis2D();
    const BBox3D extent(P3D(product->mapMinX(), product->mapMinY(), product->minDist()),
        P3D(product->mapMaxX(), product->mapMaxY(), product->maxDist()));
    viewer = new Viewer2D(this, "Viewer2D", 0, &extent);
    viewer->setMapData(mapTextureFile(product).constData(), P2D(product->mapMinX(), product->mapMinY()),
        P2D(product->mapMaxX(), product->mapMaxY()), true);
    setCentralWidget(viewer);
    statusBar()->setObjectName(QStringLiteral("status"));
    connect(viewer, &Viewer2D::sigMapMouseEvent, this, &Win2D::slotMapMouseEvent);
    viewer->slotCanEmitSignals(true);
    viewer->setGpsMarkerTexture(QFileInfo::exists(QStringLiteral("gps_tex.tif")) ? "gps_tex.tif" : nullptr);
    if (QFileInfo::exists(QStringLiteral("camera_tex.tif")))
        viewer->setCameraIconTexture("camera_tex.tif");
    slotSwitchProduct();
}

Win2D::~Win2D() = default;

QString Win2D::positionReadout() const
{
    const VersionControl* product = VersionControl::instance();
    const bool inside = mouseX >= product->mapMinX() && mouseX <= product->mapMaxX() && mouseY >= product->mapMinY()
        && mouseY <= product->mapMaxY()
        && (product->coordSystem() != 0
            || (mouseX >= product->gkZone() * 1000000 && mouseX <= product->gkZone() * 1000000 + 999999));
    if (!inside)
        return QStringLiteral("-");
    CoordManager* coords = CoordManager::instance();
    const P2D geo = coords->mapToGeo(P2D(mouseX, mouseY));
    QString first, second;
    coords->formatPosition(geo.x, geo.y, first, second, false);
    QString text = QStringLiteral("(") + first + QStringLiteral(", ") + second + QStringLiteral(")");
    if (readout.ready.load(std::memory_order_acquire) && readout.lastX == mouseX && readout.lastY == mouseY)
        text += QStringLiteral(", ") + QString::number(readout.height.load()) + QStringLiteral(" ") + tr("m ü.NN");
    return text;
}

void Win2D::updatePositionReadout()
{
    const QString text = positionReadout();
    if (text != shownMessage) {
        shownMessage = text;
        statusBar()->showMessage(text);
    }
}

void Win2D::updateStatusBar()
{
    statusBar()->setVisible(ConfigManager::instance()->map2DShowState);
}

void Win2D::slotMapMouseEvent(int x, int y, int kind)
{
    mouseX = x;
    mouseY = y;
    if (kind == 2) {
        readout.x = x;
        readout.y = y;
    }
    updatePositionReadout();
}

void Win2D::slotSwitchProduct()
{
    VersionControl* product = VersionControl::instance();
    product->selectDataBasis2D();
    const QByteArray mapFile = mapTextureFile(product);
    if (mapFile != shownMapFile) {
        // Another data basis or product: its map replaces the one shown, the view stays where it is.
        if (!shownMapFile.isEmpty())
            viewer->setMapData(mapFile.constData(), P2D(product->mapMinX(), product->mapMinY()),
                P2D(product->mapMaxX(), product->mapMaxY()), false);
        shownMapFile = mapFile;
    }
    viewer->setBackground(RGBAColor(
        product->backgroundRed() / 255.0f, product->backgroundGreen() / 255.0f, product->backgroundBlue() / 255.0f, 1));
}
