#pragma once

#include "Projects/QVXCreator/Export/ExportTMC/TMCBlockAssembly.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBAreaElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"

#include <cstdint>
#include <vector>

// An edge of a TMC location as the exporter read it from the cluster database: the cluster key of
// its target (TMCClusterKey), bits 0..7 of its target id, the entry bits (routing: direction and
// internal location; supra: direction) and what the export zone filter needs to know.
struct TMCEdgeInput {
    uint32_t m_objectId = 0;
    uint32_t m_clusterKey = 0;
    uint8_t m_edgeNumber = 0;
    bool m_bit0 = false;
    bool m_bit1 = false;
    // Routing edges: m_exportZone in the list; for a layer-7 edge: both end clusters in the list.
    bool m_inZones = true;
    bool m_layer7 = false;
    // Supra routing edges on the border are never written.
    bool m_borderEdge = false;
};

struct TMCJunctionInput {
    uint32_t m_objectId = 0;
    uint32_t m_clusterKey = 0;
    uint8_t m_edgeNumber = 0;
    uint8_t m_rampNumber = 255;
    bool m_directionAB = false;
    uint32_t m_type = 0;
    bool m_inZones = true;
    bool m_borderEdge = false;
};

struct TMCSupraNodeInput {
    bool m_isPartOfLocation = false;
    bool m_isPartOfJunction = false;
    std::vector<TMCEdgeInput> m_meetingSupraEdges;
};

// One TMC location with its edges in the database's order.
struct TMCLocationInput {
    uint16_t m_code = 0;
    uint8_t m_countryCode = 0;
    uint8_t m_locationTableNumber = 0;
    uint32_t m_previousChainCounter = 0;
    uint32_t m_nextChainCounter = 0;
    std::vector<TMCEdgeInput> m_edgesFromPrevious;
    std::vector<TMCEdgeInput> m_edgesToNext;
    std::vector<TMCJunctionInput> m_posJunctionEdges;
    std::vector<TMCJunctionInput> m_negJunctionEdges;
    std::vector<TMCEdgeInput> m_supraEdgesFromPrevious;
    std::vector<TMCEdgeInput> m_supraEdgesToNext;
    std::vector<TMCJunctionInput> m_posSupraJunctionEdges;
    std::vector<TMCJunctionInput> m_negSupraJunctionEdges;
    std::vector<TMCSupraNodeInput> m_posSupraNodes;
    std::vector<TMCSupraNodeInput> m_negSupraNodes;
    bool m_urban = false;
    bool m_hasAdministrativeArea = false;
    uint16_t m_administrativeAreaCode = 0;
    // A location named through a routing edge carries no name block.
    bool m_hasNameReference = false;
    OnBTMCName m_name;
    // The offset TMCLinearReferenceBlock gave, TMCBlockAssembly::kNoLinearReference for none.
    // AddLocation sets it from the linear reference below when the location has one.
    uint32_t m_linearReferenceOffset = TMCBlockAssembly::kNoLinearReference;
    // The object id of the location's DbLinearReference (0 for none) and its two names.
    uint32_t m_linearReferenceId = 0;
    OnBTMCName m_linearFirstName;
    OnBTMCName m_linearSecondName;
};

struct TMCAreaInput {
    uint16_t m_code = 0;
    uint8_t m_countryCode = 0;
    uint8_t m_locationTableNumber = 0;
    uint32_t m_type = 0;
    bool m_hasParent = false;
    uint16_t m_parentCode = 0;
    OnBTMCName m_name;
};

// Builds the element records of one location table's locations and areas into the blocks of an
// assembly: chooses the edges that are written (export zone filter, count caps, cluster array),
// marks what the filter left out, and indexes each element.
class TMCElementBuilder {
public:
    // filtering: an export zone list is present and not empty.
    TMCElementBuilder(TMCBlockAssembly& assembly, bool filtering, uint32_t phonemeCoding = 0)
        : m_assembly(assembly)
        , m_filtering(filtering)
        , m_phonemeCoding(phonemeCoding)
    {
    }

    // The record of a location; it is not added to the block (the caller adds the header entry).
    void BuildLocationElementValue(const TMCLocationInput& location, std::vector<uint8_t>& record);
    // Adds the location's record to the block with a header entry of type and indexes it; gives
    // the element number. A location with a linear reference gets its record in the block's linear
    // reference part (one record per reference and block).
    uint32_t AddLocation(uint32_t type, const TMCLocationInput& location);
    // Builds, adds and indexes an area of the current area block; gives the element number.
    uint32_t AddArea(const TMCAreaInput& area);
    // Forgets the areas of the finished area block.
    void ClearAreaMap() { m_areaElements.clear(); }
    uint32_t GetPhonemeCoding() const { return m_phonemeCoding; }

private:
    // Writes the entry into the cluster array's terms; false when the array is full.
    bool TakeCluster(uint32_t key, uint32_t objectId, const char* warning, uint8_t& index);
    void AddRoutingEdges(const TMCLocationInput& location, const std::vector<TMCEdgeInput>& edges, bool positive,
        std::vector<OnBTMCEdgeEntry>& out, uint32_t& chainCounter, bool& leftOut);
    void AddJunctionEdges(const TMCLocationInput& location, const std::vector<TMCJunctionInput>& edges, uint32_t cap,
        bool supra, const char* capWarning, std::vector<OnBTMCJunctionEntry>& out, bool& leftOut);
    void AddSupraEdges(const TMCLocationInput& location, const std::vector<TMCEdgeInput>& edges, const char* capWarning,
        std::vector<OnBTMCEdgeEntry>& out, bool& leftOut);
    void AddSupraNodeEdges(const TMCLocationInput& location, const std::vector<TMCSupraNodeInput>& nodes,
        const char* capWarning, std::vector<OnBTMCEdgeEntry>& out, bool& leftOut);
    uint32_t MaximumLocationSize(const TMCLocationInput& location) const;

    TMCBlockAssembly& m_assembly;
    bool m_filtering;
    uint32_t m_phonemeCoding;
    std::vector<std::pair<uint16_t, uint32_t>> m_areaElements; // area code -> element number
};
