#pragma once

#include <QObject>

// The frame driver: its slot runs on every tick of frameTimer() and decides what the frame does
// (repaints of the 3D view on change and for 15 ticks after, of the 2D view while it changes or
// animates, held-button navigation in the 3D view, the height read-out job, status bars, the 2D
// view's visible area, camera flights and the animation of the objects), and sets the timer's
// interval: 0 while a mouse button is held in the 3D view, 50 ms otherwise. It reaches the views
// through the installed ShellServices.
class IdleLoop : public QObject {
    Q_OBJECT
public:
    // Loads the elevation model (the product's HEIGHTBASE and HEIGHTMAP) and connects the timer.
    // Ends the process with exit code 1 when the 3D display manager does not exist (no message) or
    // when the elevation model can't be loaded (after the box "Kann ProfilDaten nicht laden.").
    IdleLoop();

public slots:
    void slotIdleAction();
};
