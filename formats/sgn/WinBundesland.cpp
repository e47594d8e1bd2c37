/*
 * Runs the region dialog and converts between sign coordinates and WGS84 for the chosen entry.
 * Each conversion first reloads the grid values from the combo box, so the members hold no choice
 * that could go stale. The tile pair comes from setPart and must be set before converting.
 */
#include "formats/sgn/WinBundesland.h"

#include "app/Prompt.h"
#include "geoobjects/coords/CoordTransform.h"

#include <QComboBox>

#include <cmath>

namespace {

// Cell size in metres, the grid's origin as easting and northing, and the central meridian in
// degrees. The leading digit of x0 is the zone, a third of the meridian: 3 for 9, 4 for 12.
struct RegionGrid {
    double cell;
    double x0;
    double y0;
    double meridian;
};

// The grids of the entries of combo_Land, in their order.
const RegionGrid regionGrids[] = {
    { 4.8828125, 3380000, 5519999, 9 },
    { 6.25, 4269500, 5609250, 12 },
    { 4.8828125, 3490000, 5610000, 9 },
    { 4.8828125, 3650000, 5950000, 9 },
    { 6.25, 3407824, 5730242, 9 },
    { 4.8828125, 3410000, 5730000, 9 },
    { 4.8828125, 3600000, 6080000, 9 },
    { 4.8828125, 3340000, 5980000, 9 },
    { 6.25, 3276350, 5824400, 9 },
    { 4.8828125, 3250000, 5830000, 9 },
    { 4.8828125, 3290000, 5649999, 9 },
    { 4.8828125, 3700000, 5740000, 9 },
    { 4.8828125, 3600000, 5890000, 9 },
    { 4.8828125, 3420000, 6110000, 9 },
    { 4.8828125, 3560000, 5730000, 9 },
};

} // namespace

WinBundesland::WinBundesland(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : Gui_Bundesland(parent, name, modal, flags)
{
}

bool WinBundesland::slotGetBundesland()
{
    show();
    const bool accepted = promptExecDialog(this) == QDialog::Accepted;
    hide();
    return accepted;
}

void WinBundesland::setPart(int x, int y)
{
    tileX = x;
    tileY = y;
}

void WinBundesland::updateStateParameters()
{
    const int entry = combo_Land->currentIndex();
    // With no entry chosen the index is -1 and the first grid is used. The 15 is the number of
    // table rows.
    const RegionGrid& grid = regionGrids[entry >= 0 && entry < 15 ? entry : 0];
    centralMeridian = grid.meridian;
    cellSize = grid.cell;
    originX = grid.x0;
    originY = grid.y0;
    // The base lies one tile before the origin. In the first grid 1024 cells of 4.8828125 m are
    // 5000 m, so baseX is 3380000 - 5000 = 3375000.
    baseX = originX - 1024 * cellSize;
    baseY = originY - 1024 * cellSize;
}

bool WinBundesland::Sign2Geo(double x, double y, double& longitude, double& latitude)
{
    updateStateParameters();
    // Tiles count eastwards in x and southwards in y, hence the plus here and the minus below.
    // Tile 5 of the first grid starts at 3375000 + 25000 = 3400000. The product is formed in 64
    // bits, as a large tile number times 1024 overflows an int.
    const double easting = baseX + static_cast<double>(static_cast<qint64>(tileX) * 1024) * cellSize + x;
    const double northing = baseY + y - static_cast<double>(static_cast<qint64>(tileY) * 1024) * cellSize;
    if (!std::isfinite(easting) || !std::isfinite(northing))
        return false;
    // The millions digit is the zone: 3400000 gives 3, and 3 * 3 matches the meridian 9.
    const double zone = std::trunc(easting / 1000000);
    if (zone < 3 || zone > 4 || 3 * zone != std::trunc(centralMeridian))
        return false;
    CoordTransform transform;
    transform.setupGkToWgs84();
    double lat = 0, lon = 0;
    // The transform works in the order latitude, longitude; this method's outputs are the other
    // way round.
    transform.gkToGeo(static_cast<int>(centralMeridian), easting, northing, lat, lon);
    longitude = lon;
    latitude = lat;
    return true;
}

bool WinBundesland::Geo2Sign(double longitude, double latitude, double& x, double& y)
{
    updateStateParameters();
    CoordTransform transform;
    transform.setupWgs84ToGk();
    double easting = 0, northing = 0;
    transform.geoToGk(static_cast<int>(centralMeridian), latitude, longitude, easting, northing);
    // Undoes the sums of Sign2Geo with the signs reversed, so both must be changed together.
    x = easting - baseX - static_cast<double>(static_cast<qint64>(tileX) * 1024) * cellSize;
    y = northing - baseY + static_cast<double>(static_cast<qint64>(tileY) * 1024) * cellSize;
    return true;
}

void WinBundesland::slot_ButtonOK()
{
    // Makes slotGetBundesland return true; reject makes it return false.
    accept();
}

void WinBundesland::slot_ButtonCancel()
{
    reject();
}

void WinBundesland::slot_LandChanged(int)
{
}
