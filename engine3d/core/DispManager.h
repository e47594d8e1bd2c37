#pragma once

#include <map>
#include <vector>

class DrawableObject;

// The display manager of one view: it holds the drawables of the scene in render queue groups,
// drawn in ascending group number.
class DispManager {
public:
    DispManager();
    virtual ~DispManager();

    DispManager(const DispManager&) = delete;
    DispManager& operator=(const DispManager&) = delete;

    // Registers the drawable in the group of the current default priority. A group takes a drawable
    // drawn in list order only once; depth-sorted drawables are kept without that test.
    void addDrawable(DrawableObject* drawable);
    void addDrawableWithPriority(DrawableObject* drawable, int priority);
    // Takes the drawable out of every group; the drawable keeps its reference to this manager.
    void removeDrawable(DrawableObject* drawable);

    int defaultPriority() const { return defaultGroup; }
    void setDefaultPriority(int priority) { defaultGroup = priority; }

    bool isPickingPass() const { return pickingPass; }
    void setPickingPass(bool value) { pickingPass = value; }

    bool holds(const DrawableObject* drawable) const;
    int drawableCount() const;

private:
    struct Group {
        std::vector<DrawableObject*> ordered;
        std::vector<DrawableObject*> depthSorted;
    };

    std::map<int, Group> groups;
    int defaultGroup = 0;
    bool pickingPass = false;
};
