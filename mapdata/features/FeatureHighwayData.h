#pragma once

#include "mapdata/features/FeatureText8.h"

#include <cstdint>

// The details of one street line that the search engine reads for a highway: identifier, name and
// the road kind from the first letter of a text column. A plain value holder.
class FeatureHighwayData {
public:
    virtual ~FeatureHighwayData() = default;

    std::int32_t getId() const { return id; }
    void setId(std::int32_t value) { id = value; }
    const char* getName() const { return name.get(); }
    void setName(const char* text) { name.set(text); }
    std::int32_t getKind() const { return kind; }
    void setKind(std::int32_t value) { kind = value; }
    // "H" 0, "B" 1, "R" 2; any other first letter, an empty or a null text 3.
    void setKindFromText(const char* text);

private:
    std::int32_t id = 0;
    FeatureText8 name;
    std::int32_t kind = 3;
};
