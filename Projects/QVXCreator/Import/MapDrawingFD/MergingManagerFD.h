#pragma once

// The area-merging rules of one supplier family.
class MergingManagerFD {
public:
    virtual ~MergingManagerFD() { }
};
