#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Maps polygon types first..last to stored polygon types; types outside the range take the
// default value.
class OnBFormatConfigMapPolygon {
public:
    virtual ~OnBFormatConfigMapPolygon() { }

    // First type 1, last type 0, default value 2, no entries.
    void Reset();
    // From a list F, L, D, then pairs (type, value): n = 0 resets and succeeds; n odd and at least
    // 5 sets the range with every entry D and applies the pairs whose type lies in [F, L]; any
    // other n resets, is reported to the assertion handler and fails.
    bool SetFromList(const std::vector<uint16_t>& values);
    // The stored type of a polygon type.
    uint16_t Map(uint16_t type) const;

    uint16_t m_firstType = 1;
    uint16_t m_lastType = 0;
    uint16_t m_defaultValue = 2;
    std::vector<uint16_t> m_values;
};
