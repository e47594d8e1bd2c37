#pragma once

// The camera flights along a line (3D view). A flight advances one step per frame while one runs;
// none runs until the flight panel starts one.
class FlightManager {
public:
    static FlightManager* instance();

    bool isActive() const { return active; }
    // Advances a running flight by one step; nothing while none runs.
    void doCameraFlight();

private:
    FlightManager() = default;
    bool active = false;
};
