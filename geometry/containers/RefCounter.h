#pragma once

// Base of the library's shared objects. The count is the number of references beyond the first:
// the creator holds the first one without counting it, so a new object has count 0.
class RefCounter {
public:
    RefCounter() = default;
    // A copy is a new object with a single holder.
    RefCounter(const RefCounter&) { }
    // Assignment copies the value, not the holders.
    RefCounter& operator=(const RefCounter&) { return *this; }
    virtual ~RefCounter() = default;

    // Adds a holder; returns the new count.
    int ref() { return ++refCount; }
    // Drops an extra holder: 1 when the count was above 0, else 0 (count stays 0).
    int unref();
    // Drops a holder: 0 when an extra one was left; otherwise deletes the object and returns 1.
    int unrefAndDelete();

    int getRefCount() const { return refCount; }

private:
    int refCount = 0;
};
