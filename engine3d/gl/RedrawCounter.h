#pragma once

// The process-wide pair of counts with which long work keeps both map views from painting while it
// runs: the 2D view paints only while the 2D count is below 1, the 3D view only while the 3D count is
// not above 0. Long work raises both on entry and lowers them on exit; nested work nests.
//
// Threads: the counts are plain ints, used on the GUI thread only (the work that raises them and the
// views that test them run there).
class RedrawCounter {
public:
    // The one counter, created with both counts 0 on first use.
    static RedrawCounter& instance();

    // On entry of long work: both counts up by one.
    void raise();
    // On its exit: each count above 0 down by one (never below 0).
    void lower();
    bool allows2DPaint() const { return count2D < 1; }
    bool allows3DPaint() const { return count3D <= 0; }

    int count2D = 0;
    int count3D = 0;
};
