#pragma once

#include <cstdint>

// The rule object every map drawing stage is given: its one question is always answered no.
class MapEmptyRule {
public:
    virtual ~MapEmptyRule() { }
    virtual int32_t Evaluate() const { return 0; }
};
