#pragma once

#include "Projects/QVXCreator/Export/ExportTMC/TMCElementBuilder.h"

#include <cstdint>
#include <vector>

// One location of a location table with its neighbours as indices into the table's list (-1 for
// none) and the result of the export zone test.
struct TMCChainLocation {
    TMCLocationInput m_location;
    int32_t m_negOff = -1;
    int32_t m_posOff = -1;
    bool m_inZones = true;
};

// Cuts the locations and areas of one location table into blocks: the chains from their starts,
// then the rings no chain reached, then the areas.
class TMCTableBuilder {
public:
    static constexpr uint32_t kRingLimit = 1023;

    TMCTableBuilder(TMCBlockAssembly& assembly, TMCElementBuilder& elements)
        : m_assembly(assembly)
        , m_elements(elements)
    {
    }

    void BuildChains(const std::vector<TMCChainLocation>& locations);
    void BuildRings(const std::vector<TMCChainLocation>& locations);
    void BuildAreas(const std::vector<TMCAreaInput>& areas);

private:
    bool AddLocation(uint32_t type, const std::vector<TMCChainLocation>& locations, int32_t location, int32_t previous);
    void ResetChain();

    TMCBlockAssembly& m_assembly;
    TMCElementBuilder& m_elements;
    bool m_chainStarted = false;
    uint32_t m_chainCounter = 0;
    uint16_t m_partStart = 0;
};
