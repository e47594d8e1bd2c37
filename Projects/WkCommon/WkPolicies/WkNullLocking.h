#pragma once

// The lock policy of the compiler's containers: locking does nothing, so a container belongs to one
// thread at a time.
class WkNullLocking {
public:
    void Lock() { }
    void Unlock() { }
};
