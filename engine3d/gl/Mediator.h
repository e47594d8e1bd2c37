#pragma once

// The base of the engine's mediators.
class Mediator {
public:
    virtual ~Mediator() = default;
};
