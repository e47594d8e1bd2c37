#pragma once

#include "mapdata/features/FeatureText8.h"

#include <vector>

// The names of a street (the records of street lines and street names keep them): copies of 8-bit
// texts in order. Label drawing uses the first name.
class NameList {
public:
    int nameCount() const { return static_cast<int>(names.size()); }
    // The name, or null for an index outside the list.
    const char* nameAt(int index) const;
    // Appends a copy; a null text is ignored.
    void addName(const char* text);
    // False for an index outside the list or a null text; otherwise replaces the name by a copy.
    bool replaceName(int index, const char* text);
    // False for an index outside the list; otherwise removes it and later names move up.
    bool removeName(int index);
    // Removes the first name equal to the text byte for byte; false for a null text or no match.
    bool removeName(const char* text);

private:
    std::vector<FeatureText8> names;
};
