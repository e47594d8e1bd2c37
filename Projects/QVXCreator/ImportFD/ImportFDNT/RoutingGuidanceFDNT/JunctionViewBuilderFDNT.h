#pragma once

// Turns the junction view relationships (9064) of NAVTEQ-family data into DbJunctionView records of
// the guidance edges. For now Run writes nothing.
class JunctionViewBuilderFDNT {
public:
    JunctionViewBuilderFDNT() = default;
    virtual ~JunctionViewBuilderFDNT();

    void Run();
};
