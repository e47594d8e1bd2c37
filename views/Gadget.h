#pragma once

#include <QObject>

// A control drawn over a map view (the 3D navigation gadget, the overview map): drawn by a gadget
// drawable, it may take the view's mouse input while it is active and accepts input.
class Gadget : public QObject {
    Q_OBJECT
public:
    explicit Gadget(QObject* parent = nullptr);
    ~Gadget() override;

    // Draws the gadget in the view's GL context.
    virtual void drawGadget() = 0;
    // True while the gadget wants the view to repaint (an animation runs).
    virtual bool isActiveNow() const { return false; }

    bool active = false;
    bool visible = true;
    bool inputEnabled = true;
};
