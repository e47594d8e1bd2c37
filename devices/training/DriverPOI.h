#pragma once

#include <QString>

#include <memory>

class POI;

// One rider position of the training program (numbers 1 to 99): a 2D marker, a 3D picture sign and a
// 3D text sign, all hidden at (49, 8) when made. Owns the three point objects; whoever added them to
// the project takes them out before the position is deleted.
class DriverPOI {
public:
    // Pictures "<installFolder>Media/position<number>_2d.tif" and "..._3d.tif"; a picture that does
    // not open leaves the sign without one.
    DriverPOI(int number, const QString& installFolder);
    ~DriverPOI();
    DriverPOI(const DriverPOI&) = delete;
    DriverPOI& operator=(const DriverPOI&) = delete;

    POI* marker2D() const { return marker.get(); }
    POI* picture3D() const { return picture.get(); }
    POI* text3D() const { return text.get(); }

    void setVisible(bool visible);

private:
    std::unique_ptr<POI> marker;
    std::unique_ptr<POI> picture;
    std::unique_ptr<POI> text;
};
