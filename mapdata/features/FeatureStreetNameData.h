#pragma once

#include "mapdata/features/NameList.h"

#include <cstdint>

// The names of a street-name feature; the loader adds the one name of the cache row, and label
// drawing uses the first. A plain value holder; copies own their own texts.
class FeatureStreetNameData {
public:
    virtual ~FeatureStreetNameData() = default;

    std::int32_t getId() const { return id; }
    void setId(std::int32_t value) { id = value; }

    int nameCount() const { return names.nameCount(); }
    const char* nameAt(int index) const { return names.nameAt(index); }
    void addName(const char* text) { names.addName(text); }
    bool replaceName(int index, const char* text) { return names.replaceName(index, text); }
    bool removeName(int index) { return names.removeName(index); }
    bool removeName(const char* text) { return names.removeName(text); }

private:
    std::int32_t id = 0;
    NameList names;
};
