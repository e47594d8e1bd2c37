#pragma once

#include "Projects/QVXCreator/OverallGDFConnector/GDFBorderPoint.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbPointFeature;

// Collects the junctions on the border of the open GDF database for the run that connects several
// GDF databases: one GDFBorderPoint per junction (feature class 4120) flagged as lying on the
// database border. The points are appended to the caller's list, which owns them.
//
// Nothing here fails: a missing junction is reported to the assertion handler, and a line feature,
// attribute or name that cannot be read contributes nothing.
class GDFConnectorHandlerFI {
public:
    // Supplier codes with a rule of their own.
    enum { SupplierNavteq = 0, SupplierTeleAtlas = 1 };

    GDFConnectorHandlerFI() = default;
    virtual ~GDFConnectorHandlerFI() { }
    GDFConnectorHandlerFI(const GDFConnectorHandlerFI&) = delete;
    GDFConnectorHandlerFI& operator=(const GDFConnectorHandlerFI&) = delete;

    // Adds the border junctions of the open GDF database, in cursor order. database is the index
    // stored in the points; supplier the code of the run's first database.
    void CollectBorderPoints(int32_t database, int32_t supplier, WkArrayExtL<GDFBorderPoint*>& list);

    // Adds one junction. TeleAtlas family (supplier 1): only when one of its line features is a
    // road the road test of its line proxy accepts. NAVTEQ family (supplier 0): with the road names ("&R") of all
    // its line features, in order, a name met twice listed twice. Others: without names.
    void AddBorderPoint(
        const DbPointFeature* junction, int32_t database, int32_t supplier, WkArrayExtL<GDFBorderPoint*>& list);
};
