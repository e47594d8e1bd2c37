#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class CompositeRelationshipElementFDTA;
class RegionalSettingsFDTA;

// One text of a TeleAtlas sign while its relationship is read: the sort key (first order number in
// the high byte, second order number in the low byte), the text and its signpost attribute.
struct SignPostItemFDTA {
    uint16_t m_key = 0;
    GDFName m_name;
    DbSignpostAttribute m_attribute;
};

// The signpost handler of the TeleAtlas family. A sign relationship (2128) runs from the line feature
// the sign stands on over the sign point to the target line feature, its last part; the sign is met
// from the target's end that the line before the target touches. The texts come from the
// relationship's destination elements, sorted by their order numbers: exit names (also kept as the
// edge's exit number), route numbers with their compass direction as a text of its own, destination
// names of three kinds and pictograms of the country's pictogram list.
class SignPostHandlerFDTA : public SignPostHandlerFI {
public:
    // folder: the supplier data folder, from which every country loads its signpost pictograms.
    explicit SignPostHandlerFDTA(const ZtString& folder);
    ~SignPostHandlerFDTA() override;

    void ProcessRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge) override;

    const ZtString& GetFolder() const { return m_folder; }

    // Orders sign items by their key: -1, 0 or 1.
    static int CompareByKey16(const SignPostItemFDTA* first, const SignPostItemFDTA* second);

protected:
    bool IsInnerLineFeature(size_t i, size_t n, size_t j, size_t m) const override;
    void HandleLineFeature(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge,
        dbReference<DbLineFeature> line, bool orientation, bool inner, Collected& collected) override;
    // The first exit number becomes the road name's.
    bool FinishRoadName(DbRoadName& roadName, dbReference<DbRoutingEdge> edge, const Collected& collected) override;

private:
    // The items of one destination element (none when it has no usable text).
    void AddItems(const CompositeRelationshipElementFDTA& element, const DbSignpostAttribute& attribute, uint16_t key,
        int32_t lineOid, const RegionalSettingsFDTA* settings, uint8_t countryId, WkArrayExtL<SignPostItemFDTA>& items,
        Collected& collected);

    ZtString m_folder;
};
