#pragma once

#include "engine3d/core/DrawableObject.h"

// The vector map features in the 3D scene: one process-wide drawable that the 3D view puts into its
// render queue; drawing hands the display manager's camera to the feature manager, which draws the
// features. No GL state is changed here.
class FeatureDrawable3D : public DrawableObject {
public:
    // The one drawable, made on the first call; null when it cannot be made (the next call tries
    // again). Never deleted.
    static FeatureDrawable3D* instance();

    // Nothing without a display manager: there is no camera to draw for.
    void draw() override;

private:
    FeatureDrawable3D() = default;
};
