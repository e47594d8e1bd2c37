#pragma once

#include "geometry/base/BBox3D.h"

// The terrain model that the tiles of a model manager are made from. type() tells the kinds apart:
// 0 the base, 1 a heightfield model.
class MRModel {
public:
    virtual int type() const { return 0; }
    virtual ~MRModel() = default;
    // Makes the model read its source afresh; nothing in the base.
    virtual void refresh() { }

    // The extent of the data, and the box of the quadtree's root (map units; z the height range).
    BBox3D modelBox;
    BBox3D quadtreeBox;
};
