#pragma once

class Path;

// Cuts copies of the line between the gaps where two consecutive points lie farther apart than the
// threshold (map units); the pieces of two or more points join the top level of the object list,
// named after the line with "_1", "_2", ...; the line itself stays as it is. Announces the changed
// list. Returns the number of pieces; the caller records the undo step first.
int splitPathAtGaps(const Path& line, double threshold);
