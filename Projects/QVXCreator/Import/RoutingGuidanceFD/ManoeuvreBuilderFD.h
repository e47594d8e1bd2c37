#pragma once

// Builds the manoeuvres of the routing graph for one supplier family.
class ManoeuvreBuilderFD {
public:
    virtual ~ManoeuvreBuilderFD() { }
};
