#pragma once

// The common polymorphic base of the library's value classes.
class WkObject {
public:
    virtual ~WkObject() { }
};
