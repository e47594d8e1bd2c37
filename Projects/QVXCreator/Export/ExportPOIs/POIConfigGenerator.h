#pragma once

#include "Projects/WkCommon/WkContainer/WkMap.h"

#include <cstdint>
#include <vector>

class OnBFormatConfigSet;
class OnBStorageMetaDataController;

// The layout parameters of the POI block and the POI category list (key 29). One process-wide
// object, built on first use.
class POIConfigGenerator {
public:
    static POIConfigGenerator& GetInstance();

    // Writes keys 14 (u16), 15, 16, 17, 18, 19, 137, 20, 146 (u16), 23, 145 (u16), 5, 29 (u16 list),
    // 175, 176, 177 and 178 = 175 + 177.
    void Generate(OnBStorageMetaDataController& controller) const;
    // Compares the set's POI fields (keys 14 .. 145), the category list and the general key 5;
    // each difference is reported (source "POIConfigGenerator"). Returns whether all matched.
    bool Check(OnBFormatConfigSet& set) const;

    // The category list as written to key 29: the number of (category, first, last) triples, the
    // number of member lists, the triples in the order of the range map, then each member list as
    // category, count and types.
    const std::vector<uint16_t>& GetCategoryList() const { return m_categoryList; }
    // The main categories of a POI type: 65535 for every type, the category of its range, and 68
    // for the listed members.
    std::vector<uint16_t> GetMainCategories(uint16_t type) const;

    uint16_t m_clusterHeadSize = 17; // key 14
    uint8_t m_clusterTableEntrySize = 2; // key 15
    uint8_t m_adminCountOffset = 2; // key 16
    uint8_t m_childCountWidth = 8; // key 17
    uint8_t m_extensionOffsetWidth = 3; // key 18
    uint8_t m_key19 = 1;
    uint8_t m_key20 = 12;
    uint8_t m_key23 = 28;
    uint8_t m_key137 = 1;
    uint16_t m_key145 = 12;
    uint16_t m_key146 = 4;
    uint8_t m_generalKey5 = 10;
    uint8_t m_relatedIndexWidth = 1; // key 175
    uint8_t m_relatedCountWidth = 1; // key 176
    uint8_t m_relatedValueWidth = 2; // key 177

private:
    struct Range {
        uint16_t m_first;
        uint16_t m_last;
    };

    POIConfigGenerator();
    void AddRange(uint16_t category, uint16_t first, uint16_t last);

    WkMap<uint32_t, uint32_t, std::vector<Range>, const std::vector<Range>&> m_ranges;
    WkMap<uint32_t, uint32_t, std::vector<uint16_t>, const std::vector<uint16_t>&> m_members;
    std::vector<uint16_t> m_categoryList;
};
