#pragma once

#include "engine3d/core/RenderState.h"
#include "geometry/base/BBox3D.h"
#include "geometry/base/P3D.h"

#include <cstdint>

class DispManager;
class RenderQueueGroup;
struct GLStateKind;

// Base of everything drawn in the 2D and 3D views. A drawable is registered with at most one
// display manager, which keeps it in a render queue group and draws it once per frame
// (beginDraw, draw, endDraw); it leaves its display manager when it is destroyed. Its subclass
// keeps the box up to date; the box serves the view depth, the hit test of 2D clicks and culling.
class DrawableObject {
public:
    // Unregistered, visible, not pickable, not depth-sorted, material 0, priority 0, empty box,
    // both render states of preset -1.
    DrawableObject() = default;
    // Copies every field, registration included, without registering the copy anywhere: the places
    // in the lists that hold a drawable stay its own (a copy stands in none).
    DrawableObject(const DrawableObject& other);
    DrawableObject& operator=(const DrawableObject& other);
    // Leaves the display manager it is registered with.
    virtual ~DrawableObject();

    // The sort key of the back-to-front pass: (minimum corner of the box - eye) . unit view
    // direction of the display manager's camera; 0 without a display manager.
    virtual double viewDepth() const;
    virtual void setDisplayManager(DispManager* manager);
    // Builds cached GL data; called before a redraw for the drawables on the compile list.
    virtual void compile() { }
    // Drops cached GL data.
    virtual void invalidate() { }
    virtual void setDrawMode(bool mode);
    virtual void setReferencePoint(const P3D& point);
    // Copies the state into renderState (not into savedRenderState).
    virtual void setRenderState(const RenderState& state);
    // True when (p.x, p.y, 0) lies in the box within 1e-6 on every axis; subclasses may use p.z.
    virtual bool intersects(const P3D& p) const;
    virtual void setMaterial(std::uint32_t handle);
    virtual void draw() = 0;
    virtual void beginDraw() { }
    virtual void endDraw() { }
    // The state kind whose run this drawable may share (GLStateManagement.h); null, as here: the GL
    // state is saved and restored around this drawable alone. Asked before each draw.
    virtual const GLStateKind* glStateKind() const { return nullptr; }

    DispManager* displayManager() const { return dispManager; }
    std::int32_t priority() const { return drawPriority; }
    void setPriority(std::int32_t value) { drawPriority = value; }
    bool isVisible() const { return visible; }
    void setVisible(bool value) { visible = value; }
    bool isPickable() const { return pickable; }
    void setPickable(bool value) { pickable = value; }
    bool isDepthSorted() const { return depthSorted; }
    void setDepthSorted(bool value) { depthSorted = value; }
    bool needsCompile() const { return compileWanted; }
    void setNeedsCompile(bool value) { compileWanted = value; }
    std::uint32_t material() const { return materialHandle; }
    bool drawMode() const { return mode; }
    bool hasReferencePoint() const { return referenceSet; }
    void clearReferencePoint() { referenceSet = false; }
    const P3D& referencePoint() const { return reference; }
    const RenderState& renderState() const { return state; }
    const RenderState& savedRenderState() const { return savedState; }
    void setSavedRenderState(const RenderState& value) { savedState = value; }
    // Where the drawable was appended to its render queue group's list; -1 in none.
    std::int32_t queueIndex() const { return queuePosition; }
    void setQueueIndex(std::int32_t value) { queuePosition = value; }
    const BBox3D& boundingBox() const { return box; }

protected:
    BBox3D box;

private:
    bool referenceSet = false;
    P3D reference;
    DispManager* dispManager = nullptr; // not owned
    RenderState state;
    bool mode = false;
    bool depthSorted = false;
    bool pickable = false;
    bool visible = true;
    std::uint32_t materialHandle = 0;
    std::int32_t drawPriority = 0;
    RenderState savedState;
    bool compileWanted = false;

    // Where the drawable stands in the list of one render queue group and on the compile list of one
    // display manager (null: in none), kept here so that adding and removing it costs no look-up in
    // a map of all drawables. A second group or display manager holding it at the same time keeps
    // its place in a map of its own; so does a display manager that lists it more than once. The
    // queue index lies beside them: a removal then touches one line of the drawable's memory.
    friend class RenderQueueGroup;
    friend class DispManager;
    const RenderQueueGroup* placeGroup = nullptr;
    const DispManager* placeManager = nullptr;
    std::uint32_t groupPlace = 0;
    std::uint32_t compilePlace = 0;
    std::int32_t queuePosition = -1;
};
