#pragma once

#include <cstdint>

// The header summary of the edges of a routing or supra routing cluster: a bit is set when at least
// one edge has the property. Edge bits: 0 trains, 1 ferries, 2 toll roads, 3 tunnels, 4 motorways,
// 5 unpaved, 6 special charge, 7 not fully digitized; restriction bits: 0 time, 1 season.
struct EdgeSummary {
    uint32_t m_edgeBits = 0;
    uint32_t m_restrictionBits = 0;

    // Edge: DbRoutingEdge or DbSupraRoutingEdge.
    template<class Edge> void Add(const Edge& edge)
    {
        m_edgeBits |= (edge.m_train ? 0x01 : 0) | (edge.m_ferry ? 0x02 : 0) | (edge.m_tollRoad ? 0x04 : 0)
            | (edge.m_tunnel ? 0x08 : 0) | (edge.m_motorway ? 0x10 : 0) | (!edge.m_paved ? 0x20 : 0)
            | (edge.m_specialCharge ? 0x40 : 0) | (!edge.m_fullyDigitized ? 0x80 : 0);
        m_restrictionBits |= (edge.m_timeRestricted ? 0x01 : 0) | (edge.m_seasonRestricted ? 0x02 : 0);
    }

    // The labels of the read-back, edge bits 0-7, then the two restriction bits.
    static const char* const kLabels[10];
};
