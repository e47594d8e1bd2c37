#pragma once

// Turns the traffic sign relationships (9915) of NAVTEQ-family data into DbTrafficSignInfo records of
// the guidance edges. For now Run writes nothing.
class SignInfoBuilderFDNT {
public:
    SignInfoBuilderFDNT() = default;
    virtual ~SignInfoBuilderFDNT();

    void Run();
};
