#pragma once

class QTimer;
struct HeightReadout;

// Process-wide state of the program's shell, written in the GUI thread.

// The one repeating timer that drives every frame (IdleLoop::slotIdleAction); stopped until the
// start-up starts it. Created on first use and never destroyed.
QTimer* frameTimer();

// Set by printing while a print job runs; the frame driver does nothing meanwhile.
extern bool printJobRunning;
// The repaints owed to the 3D view after its last change.
extern int redrawTicks3D;
// GLEW's functions are usable (set by the start-up's OpenGL checks).
extern bool glewReady;
// The start-up has finished; the 3D view paints only from then on.
extern bool startupFinished;
// The 2D window's height read-out record (set by the start-up); null before.
extern HeightReadout* heightReadout;
