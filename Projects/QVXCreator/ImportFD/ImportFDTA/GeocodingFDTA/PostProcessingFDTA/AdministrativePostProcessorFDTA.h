#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"

#include <cstdint>

class CountryPostProcessorFDTA;
class DbRoadName;
class DbRoutingEdge;
class DbString;
class LineFeatureProxyFDTA;
class NameWriterFI;

// The administrative post-processing of the TeleAtlas family. First the road names of the routing
// network get the names of the address areas (GDF class 4160) that lie on them: an area's official
// and alternate names go to the road name of the routing edge nearest to its middle, unless a road in
// its rectangle carries the name already. Then, for every country, the country's rules (the USA and
// Canada have rules of their own) and the common steps, with minor ids per order-8 area unless the
// country's settings make built-up areas cities.
//
// Areas without a routing edge nearby and edges without road name are logged and passed over.
// Broken expectations go to the assertion handler (source "AdministrativePostProcessorFDTA") and the
// work goes on; database errors raise dbException, the store's PSTException.
class AdministrativePostProcessorFDTA : public AdministrativePostProcessorFI {
public:
    // nameWriter: the stage's, not owned; it writes the names given to road names.
    explicit AdministrativePostProcessorFDTA(NameWriterFI* nameWriter);
    ~AdministrativePostProcessorFDTA() override;

    void Process(AdministrativeHierarchyMap& hierarchyMap, PermanentStorage* store) override;

    NameWriterFI* GetNameWriter() const { return m_nameWriter; }

    // Gives the road names the names of the address areas; returns the number of areas that added a
    // name.
    int32_t AddAddressAreaNames();
    // The routing edge, on any layer, nearest to the middle of the rectangle within the length of its
    // whole diagonal (squared in 64 bits); null when none lies within.
    static dbReference<DbRoutingEdge> FindEdgeForArea(const dbRectangle& rect);
    // Each smallest unit of the road name (those of its streets, then those it lists itself) gets a
    // street of the name holding the edge; the road name lists these streets once each. The caller
    // writes the road name back.
    static void AddNameToStreets(DbRoadName& roadName, dbReference<DbString> name, dbReference<DbRoutingEdge> edge);
    // The rules of an internal country id, owned by the caller.
    static CountryPostProcessorFDTA* CreateCountryRules(uint8_t countryId);

private:
    // Whether a line feature of a routing edge that overlaps the rectangle has a name of the text.
    bool IsNameInRect(const dbRectangle& rect, const ZtString& text, LineFeatureProxyFDTA& lines);

    NameWriterFI* m_nameWriter; // not owned
};
