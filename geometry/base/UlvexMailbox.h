#pragma once

// A stamp that code outside the library sets on shared primitives; 0 when made. The library
// itself neither reads nor changes it.
class UlvexMailbox {
public:
    int stamp = 0;
};
