#include "views/Win2D.h"

#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/Viewer2D.h"

#include <QStatusBar>

Win2D::Win2D(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Win2D"));
    setWindowTitle(tr("2D-Ansicht"));
    viewer = new Viewer2D(this);
    setCentralWidget(viewer);
    statusBar()->setObjectName(QStringLiteral("status"));
    connect(viewer, &Viewer2D::sigMapMouseEvent, this, &Win2D::slotMapMouseEvent);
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
    const VersionControl* product = VersionControl::instance();
    const DataBasis2D* basis = product->dataBasis2D(product->dataBasis2DIndex());
    if (basis)
        viewer->setBackground(QColor(basis->backgroundRed, basis->backgroundGreen, basis->backgroundBlue));
    else
        viewer->setBackground(QColor(product->backgroundRed(), product->backgroundGreen(), product->backgroundBlue()));
}
