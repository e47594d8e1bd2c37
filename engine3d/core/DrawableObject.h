#pragma once

#include "geometry/base/P3D.h"

class DispManager;

// Base of everything drawn in the 2D and 3D views. A drawable knows the display manager it is
// registered with and leaves it when it is destroyed.
class DrawableObject {
public:
    DrawableObject();
    DrawableObject(const DrawableObject& other);
    virtual ~DrawableObject();

    // Copies the drawing state, not the registration with a display manager.
    DrawableObject& operator=(const DrawableObject& other);

    virtual double viewDepth() const;
    virtual void setDisplayManager(DispManager* manager);
    virtual void compile() {}
    virtual void invalidate() {}
    virtual void setDrawMode(int mode);
    virtual void setReferencePoint(const P3D& point);
    virtual void setMaterial(unsigned int handle);
    virtual void draw() = 0;
    virtual void beginDraw() {}
    virtual void endDraw() {}

    DispManager* displayManager() const { return dispManager; }

    int priority() const { return drawPriority; }
    void setPriority(int value) { drawPriority = value; }
    bool isVisible() const { return visible; }
    void setVisible(bool value) { visible = value; }
    bool isPickable() const { return pickable; }
    void setPickable(bool value) { pickable = value; }
    bool isDepthSorted() const { return depthSorted; }
    void setDepthSorted(bool value) { depthSorted = value; }
    unsigned int material() const { return materialHandle; }
    int drawMode() const { return mode; }
    P3D referencePoint() const { return reference; }

private:
    DispManager* dispManager = nullptr;
    int drawPriority = 0;
    bool visible = true;
    bool pickable = false;
    bool depthSorted = false;
    unsigned int materialHandle = 0;
    int mode = 0;
    P3D reference;
};
