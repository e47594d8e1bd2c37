#pragma once

// A display manager without GL for the tests of the engine core and what stands on it: registration,
// groups and queues only. The including test executable links ventora_engine3d_core.

#include "engine3d/core/DispManager.h"

class DrawableObject;

class TestDispManager : public DispManager {
public:
    using DispManager::DispManager;
    void setAmbientLight(const RGBAColor&) override { }
    RGBAColor ambientLight() const override { return RGBAColor(); }
    void setTwoSidedLighting(bool) override { }
    bool twoSidedLighting() const override { return false; }
    void setLocalViewer(bool) override { }
    bool localViewer() const override { return false; }
    void setSeparateSpecular(bool) override { }
    bool separateSpecular() const override { return false; }
    OGTexData* setupTextureFile(const char*, int, const RGBAColor*) override { return nullptr; }
    void flush() override { }
    void setMipmapping(bool) override { }
    void setTrilinear(bool) override { }
    PicturePtr grabRegion() override { return nullptr; }
    PicturePtr getSubImage(int, int, int, int) override { return nullptr; }
    void redraw() override { }
    DrawableObject* pick(double, double) override { return nullptr; }
    P3D pickedPoint() override { return P3D(); }

    // Whether a group holds the drawable; how many drawables the groups hold.
    bool holds(const DrawableObject* drawable)
    {
        for (const DrawableObject* d : groups.collectAll())
            if (d == drawable)
                return true;
        return false;
    }
    int drawableCount() { return static_cast<int>(groups.collectAll().size()); }
};
