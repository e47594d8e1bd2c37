#pragma once

#include "geometry/containers/C_Str.h"

// A table of class names; a class's type id is the index of its name. Names are only added.
class ClassNameTable {
public:
    explicit ClassNameTable(int capacity);
    ClassNameTable(const ClassNameTable&) = delete;
    ClassNameTable& operator=(const ClassNameTable&) = delete;
    ~ClassNameTable();

    int getCount() const { return count; }
    int getCapacity() const { return capacity; }

    // The index of the name: an equal registered name's, else the next free slot's. A full table
    // is reported and gives -1.
    int add(const C_Str& name);
    // A copy of the registered name, or the empty string for an index outside 0..count-1.
    C_Str getName(int index) const;

private:
    C_Str** entries = nullptr;
    int count = 0;
    int capacity = 0;
};

// The two process-wide tables, created on first use and never freed. Each is filled at creation
// with the library's class names in their fixed order, so that the indices do not depend on the
// order in which the program's static ids are made.
ClassNameTable& geoObjectClassTable();
ClassNameTable& meshClassTable();
