#pragma once

#include <QObject>
#include <QTimer>

// The slideshow of photos on the 2D map, one for the whole run. While it is not running the view's
// keys leave it alone. Forward and back move over its pictures (forward wraps to the first in loop
// mode and stops after the last otherwise); the automatic advance moves one picture per timer
// interval. It has no pictures until the photo feature gives it some.
class Diashow : public QObject {
    Q_OBJECT
public:
    static Diashow* instance();

    bool isRunning() const { return running; }
    bool isAutomatic() const { return automatic; }
    int currentPicture() const { return current; }
    QTimer& timer() { return advanceTimer; }

    // Starts the show over that many pictures at the first.
    void start(int pictures);
    void forward(int n);
    void back(int n);
    // Switching it on advances one picture and restarts the timer with its interval.
    void toggleAutomatic();
    void setAutomatic(bool on);
    // The Return key: the show stops.
    void returnAction();
    void stop();

    bool loop = false;
    int interval = 5000;  // milliseconds

private:
    Diashow();

    QTimer advanceTimer;
    bool running = false;
    bool automatic = false;
    int pictureCount = 0;
    int current = 0;
};
