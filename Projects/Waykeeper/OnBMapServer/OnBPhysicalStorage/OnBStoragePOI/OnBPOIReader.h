#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class OnBFormatConfigSet;
class OnBPOICluster;

// Decodes one POI record of a written POI cluster, so that the POI cluster converter can compare
// what it wrote with the cluster database. The layout parameters are the POI keys of the format
// configuration (16 the offset of the administrative reference count L, 17 the child count width,
// 18 the extension offset width, 175 to 178 the related-POI entries). Problems are reported to the
// assertion handler (source "OnBPOIReader") and decoding goes on.
class OnBPOIReader {
public:
    struct Name {
        uint8_t m_flag = 0;
        uint8_t m_languageCode = 0;
        ZtString m_text;
    };
    struct RelatedPOI {
        uint32_t m_poiId = 0;
        uint16_t m_value = 0;
    };

    OnBPOIReader();

    // Selects a record; clears the texts, the related POIs and the second-list count. The name
    // and child lists only grow: their valid entries are the counts of the record.
    void Set(const uint8_t* record, const OnBPOICluster* cluster, OnBFormatConfigSet* set);
    void Decode();
    bool IsDecoded() const { return m_decoded; }

    uint32_t GetNameCount() const { return m_nameCount; }
    const Name& GetName(uint32_t i) const { return m_names[i]; }
    bool IsOpen24Hours() const { return m_open24Hours; }
    const ZtString& GetHouseNumber() const { return m_houseNumber; }
    const ZtString& GetTelephoneNumber() const { return m_telephoneNumber; }
    const ZtString& GetStreetName() const { return m_streetName; }
    const ZtString& GetPostalCode() const { return m_postalCode; }
    const ZtString& GetCityName() const { return m_cityName; }
    const ZtString& GetStateName() const { return m_stateName; }
    bool HasSourceId() const { return m_hasSourceId; }
    uint32_t GetSourceId() const { return m_sourceId; }
    // The extension block (cluster start + stored offset), null when the record has none.
    const uint8_t* GetExtensionBlock() const { return m_extensionBlock; }
    uint32_t GetChildCount() const { return m_childCount; }
    uint32_t GetChildId(uint32_t i) const { return m_childIds[i]; }
    const std::vector<RelatedPOI>& GetRelatedPOIs() const { return m_related; }
    uint32_t GetSecondNameCount() const { return m_secondNameCount; }
    // Where decoding ended: the record's size as read.
    uint32_t GetDecodedSize() const { return m_position; }

private:
    ZtString ReadText();
    void ReadNames(uint32_t count, uint32_t firstIndex);
    uint32_t ReadValue(uint32_t width);

    const uint8_t* m_record = nullptr;
    const OnBPOICluster* m_cluster = nullptr;
    OnBFormatConfigSet* m_set = nullptr;
    uint32_t m_position = 0;
    bool m_decoded = false;

    std::vector<Name> m_names;
    uint32_t m_nameCount = 0;
    bool m_open24Hours = false;
    ZtString m_houseNumber;
    ZtString m_telephoneNumber;
    ZtString m_streetName;
    ZtString m_postalCode;
    ZtString m_cityName;
    ZtString m_stateName;
    bool m_hasSourceId = false;
    uint32_t m_sourceId = 0;
    const uint8_t* m_extensionBlock = nullptr;
    std::vector<uint32_t> m_childIds;
    uint32_t m_childCount = 0;
    std::vector<RelatedPOI> m_related;
    uint32_t m_secondNameCount = 0;
    char m_telephoneBuffer[100] = {};
};
