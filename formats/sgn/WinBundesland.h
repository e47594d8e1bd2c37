#pragma once

#include "formats/sgn/Gui_Bundesland.h"

// The region of a sign file and its conversions. Sign files keep positions in metres on the grid
// of one regional product (Gauss-Krueger on the DHDN datum, cells of c metres, tiles of 1024 cells)
// without saying which: the user picks the entry before each import or export, and the conversions
// then read the entry from the combo box. setPart gives the file's tile pair.
class WinBundesland : public Gui_Bundesland {
    Q_OBJECT
public:
    explicit WinBundesland(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());

    int tileXValue() const { return tileX; }
    int tileYValue() const { return tileY; }

public slots:
    // Runs the dialog modally through the program's prompter; true when it was accepted.
    bool slotGetBundesland() override;
    void setPart(int x, int y);
    // Sign coordinates (metres) to WGS84 longitude and latitude; false, outputs untouched, when the
    // easting lies outside Gauss-Krueger zones 3 and 4 or outside the entry's zone.
    bool Sign2Geo(double x, double y, double& longitude, double& latitude);
    // WGS84 degrees to sign coordinates; always true.
    bool Geo2Sign(double longitude, double latitude, double& x, double& y);
    void slot_ButtonOK() override;
    void slot_ButtonCancel() override;
    void slot_LandChanged(int) override;

private:
    void updateStateParameters();

    int tileX = 0;
    int tileY = 0;
    double cellSize = 0;
    double originX = 0;
    double originY = 0;
    double baseX = 0;
    double baseY = 0;
    double centralMeridian = 9;
};
