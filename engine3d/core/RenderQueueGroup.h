#pragma once

#include "engine3d/core/RenderState.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class DrawableObject;
class GLStateManagement;
struct GLStateKind;
class P3D;

// The drawables of one priority of a display manager, in the order they were added. Per frame the
// group draws the drawables that are not depth-sorted in list order, then the depth-sorted ones
// back to front (farthest first; of equal depths the later in the list first), each between a push
// and a pop of the GL state (when the group has a state object); drawables of one state kind
// (GLStateManagement.h) that follow one another in that order share one push and pop. It neither
// owns the drawables nor tests their visibility: each drawable's draw does.
class RenderQueueGroup {
public:
    explicit RenderQueueGroup(GLStateManagement* stateObject = nullptr);
    virtual ~RenderQueueGroup() = default;
    RenderQueueGroup(const RenderQueueGroup&) = delete;
    RenderQueueGroup& operator=(const RenderQueueGroup&) = delete;

    // prepare, then the two passes.
    virtual void draw();
    // False when the drawable is already in the list; else its queue index becomes the list length
    // and it is appended.
    virtual bool add(DrawableObject* drawable);
    // Erases the first occurrence, resets its queue index to -1 and answers it; null for null or
    // when absent. The queue indexes of the drawables behind it are not renumbered.
    virtual DrawableObject* remove(DrawableObject* drawable);
    virtual void setRenderStates(const RenderState& state);
    // Each drawable's saved render state becomes its render state again.
    virtual void restoreRenderStates();
    virtual const std::vector<DrawableObject*>& drawables() const;
    // The number of drawables, without closing the holes of removals.
    std::size_t drawableCount() const { return list.size() - holes; }
    virtual void setDrawModes(bool mode);
    // Empties the list and the per-frame lists; queue indexes stay as they are, the drawables' own
    // records of their places in this group are cleared.
    virtual void clear();
    virtual bool isPrioritized() const { return false; }
    // Appends, in list order, every drawable whose intersects answers true.
    virtual void collectHits(std::vector<DrawableObject*>& hits, const P3D& point);
    // Splits the list for the frame: the depth-sorted drawables ordered by the key -viewDepth, the
    // others into the opaque list.
    virtual void prepare();

    GLStateManagement* stateObject() const { return state; }
    void setStateObject(GLStateManagement* stateObject) { state = stateObject; }

protected:
    // beginDraw, draw, endDraw within a saved GL state: a push before it unless it continues the run
    // of its state kind, a pop after it unless it has a kind (then the run ends with the next
    // drawable of another kind or with endRun).
    void drawOne(DrawableObject* drawable);
    // Restores the state of the run being drawn, if any. Each draw of the group ends with it.
    void endRun();
    // Closes the holes that removals left in the list; every walk of the list comes after it.
    void closeHoles() const;
    // The drawable's place in the list; none when the group does not hold it.
    static constexpr std::size_t none = ~std::size_t { 0 };
    std::size_t placeOf(const DrawableObject* drawable) const;
    // Whether the drawable's own record holds its place here (else another group's, or none).
    bool keepsItsOwnPlace(const DrawableObject* drawable) const;

    GLStateManagement* state; // not owned: the group map's
    // The drawables in the order they were added; a removal leaves a null hole, closed before the
    // next walk (or when the holes outnumber the drawables), so that adding and removing each of n
    // drawables costs O(n) in all, not O(n^2) (bench/placemark_import). The order is the drawing
    // order (and the pick names), so a removal never moves another drawable in front of one.
    mutable std::vector<DrawableObject*> list;
    // Each drawable keeps its place in the list itself; this holds the places of those whose own
    // record serves another group at the same time (a drawable in two groups: rare).
    mutable std::unordered_map<const DrawableObject*, std::size_t> others;
    mutable std::size_t holes = 0;
    // Counts the additions, removals and clearings of the list: an order made from it stays valid
    // while the count stays.
    std::uint64_t listChanges = 0;
    // The depth-sorted drawables of the frame, back to front, and the keys they were sorted by.
    std::vector<DrawableObject*> sorted;
    struct DepthKey {
        double key; // -viewDepth
        std::size_t place; // in list
    };
    std::vector<DepthKey> depths;
    std::vector<DrawableObject*> opaque;
    // The run being drawn: whether its state is saved, and its kind (null: a drawable alone).
    bool runSaved = false;
    const GLStateKind* runKind = nullptr;
};

// A group whose drawables are drawn in ascending order of their priority (of equal priorities the
// later added first), all in one pass without depth sorting. Its hit test walks from the highest
// priority down and takes only visible drawables.
class RenderQueueGroupPrio : public RenderQueueGroup {
public:
    explicit RenderQueueGroupPrio(GLStateManagement* stateObject = nullptr)
        : RenderQueueGroup(stateObject)
    {
    }

    void draw() override;
    bool isPrioritized() const override { return true; }
    void collectHits(std::vector<DrawableObject*>& hits, const P3D& point) override;
    // Sorts the list into the drawing order; a frame over an unchanged list whose priorities still
    // give the last order keeps it (a check over the drawables, no sort).
    void prepare() override;

private:
    bool orderStillHolds() const;

    std::vector<DrawableObject*> ordered;
    // Each drawable's place in the reversed list, in drawing order: the tie-break of equal priorities.
    std::vector<std::uint32_t> orderedRanks;
    std::uint64_t orderedFrom = ~std::uint64_t { 0 };
};
