/*
 * Defines the shell's shared state with its pre-start values; the timer is built on demand.
 */
#include "app/ShellState.h"

#include <QTimer>

bool printJobRunning = false;
int redrawTicks3D = 0;
bool glewReady = false;
bool startupFinished = false;
HeightReadout* heightReadout = nullptr;

QTimer* frameTimer()
{
    static QTimer* timer = new QTimer;
    return timer;
}
