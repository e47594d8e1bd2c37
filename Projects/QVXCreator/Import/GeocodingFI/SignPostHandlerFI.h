#pragma once

// The signpost handlers of the geocoding stage store the signposts of the routing edges; one class
// per supplier family derives from this base.
class SignPostHandlerFI {
public:
    SignPostHandlerFI() = default;
    virtual ~SignPostHandlerFI();
    SignPostHandlerFI(const SignPostHandlerFI&) = delete;
    SignPostHandlerFI& operator=(const SignPostHandlerFI&) = delete;
};
