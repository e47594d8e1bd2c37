#pragma once

#include "app/HeightReadout.h"

#include <QMainWindow>

class Viewer2D;

// The 2D map window around the 2D view. It keeps the height read-out record: the mouse position
// that the view reports is the request, and the position read-out in the status bar shows the
// height once the frame driver's job has looked it up.
class Win2D : public QMainWindow {
    Q_OBJECT
public:
    explicit Win2D(QWidget* parent);
    ~Win2D() override;

    Viewer2D* view() const { return viewer; }
    HeightReadout& heightReadout() { return readout; }

    // The position read-out: "(" + easting + ", " + northing + ")", then ", " + height + " m ü.NN"
    // when the height of this position has been looked up; "-" outside the product's map area.
    QString positionReadout() const;
    // Shows the position read-out as the status message.
    void updatePositionReadout();
    // Shows the status bar when the user setting MAP2D_SHOWSTATE is on, hides it otherwise.
    void updateStatusBar();

public slots:
    void slotMapMouseEvent(int x, int y, int kind);
    void slotSwitchProduct();

private:
    Viewer2D* viewer = nullptr; // owned by the widget tree
    HeightReadout readout;
    int mouseX = -1;
    int mouseY = -1;
    QString shownMessage;
    QByteArray shownMapFile;
};
