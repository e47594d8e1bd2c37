#pragma once

// The base of the objects a mediator works on.
class MediatedObject {
public:
    virtual ~MediatedObject() = default;
};
