#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

class StreetGraph;

// Turns the streets of every smallest unit into street parts (StreetPartBuilder): the unit's street
// data becomes its simple parts followed by its complex ones, and its referenced routing clusters
// become the clusters of the parts' border edges. The geocoding stage runs it once, after the
// administrative clustering. Records are written back at once through update cursors; database
// errors raise dbException; broken invariants go to the assertion handler.
class StreetHandlerFI : public WkObject {
public:
    StreetHandlerFI() = default;
    ~StreetHandlerFI() override;

    // A unit's earlier street data is replaced, so running the step again on a database that holds
    // street data (the import switched off) gives the same data once.
    virtual void Run();
    // The same, reading through graph (one that keeps house numbers), which must not have changed
    // since it was made: the administrative clustering's, say, which writes no graph records.
    void Run(StreetGraph& graph);
};
