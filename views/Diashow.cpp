#include "views/Diashow.h"

Diashow::Diashow()
{
    connect(&advanceTimer, &QTimer::timeout, this, [this] { forward(1); });
}

Diashow* Diashow::instance()
{
    static Diashow* show = new Diashow;
    return show;
}

void Diashow::start(int pictures)
{
    pictureCount = pictures > 0 ? pictures : 0;
    current = 0;
    running = pictureCount > 0;
}

void Diashow::forward(int n)
{
    if (!running)
        return;
    current += n;
    if (current >= pictureCount) {
        if (loop) {
            current = 0;
        } else {
            stop();
        }
    }
}

void Diashow::back(int n)
{
    if (!running)
        return;
    current = current - n < 0 ? 0 : current - n;
}

void Diashow::setAutomatic(bool on)
{
    automatic = on;
    if (!on)
        advanceTimer.stop();
}

void Diashow::toggleAutomatic()
{
    automatic = !automatic;
    if (automatic) {
        forward(1);
        advanceTimer.start(interval);
    } else {
        advanceTimer.stop();
    }
}

void Diashow::returnAction()
{
    stop();
}

void Diashow::stop()
{
    running = false;
    automatic = false;
    advanceTimer.stop();
}
