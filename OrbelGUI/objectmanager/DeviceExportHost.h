#pragma once

#include "mobileexport/MobileExportHost.h"

// What the device export dialog needs of the windows above it: the 2D view's visible area and
// texture tree, the current product's map, and the project files for the section's objects.
class DeviceExportHost : public MobileExportHost {
public:
    BBox2D visibleArea() const override;
    MapExportSource mapSource() const override;
    bool saveObjects(const QString& fileName, const QList<KtGeoObject*>& objects) override;
};
