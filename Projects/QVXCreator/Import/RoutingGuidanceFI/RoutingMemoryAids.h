#pragma once

// Whether the routing stage keeps in memory what its steps would read from the databases again and
// again: the junctions of the road import (RoadImportJunctions), the clusterer's edge facts and the
// routing edge shapes, the routing graph facts of the steps after the clustering. On; a test switches
// it off to run the same network through the record-by-record reads and compare what both write.
class RoutingMemoryAids {
public:
    static bool Enabled() { return Flag(); }
    static void SetEnabled(bool enabled) { Flag() = enabled; }

private:
    static bool& Flag()
    {
        static bool enabled = true;
        return enabled;
    }
};
