#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeKeys.h"
#include "Projects/WkCommon/WkContainer/FlatIdMap.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class DbAdministrative;
class DbCountryCode;
class DbSmallestUnit;
class MinorIdNetwork;
class PSTCountryAgent;
class PermanentStorage;
class StreetGraph;
class dbTable;

// The post-processing of the administrative hierarchy, run once over the whole world after the
// hierarchy pass. The supplier families derive from it: they apply their country rules and then run
// the steps of this base on every country, in the order of RunCommonSteps: the rectangles and export
// zones of the areas, the major and minor ids and scope edge counts of the streets, the name ids of
// the areas, and the city centres still missing. The administrative handler makes one through its
// CreatePostProcessor and runs Process once.
//
// Every step reads the records it needs through cursors of its own and writes a changed record back at
// once; nothing is kept between steps, and the steps take the country by reference (the country rules
// may add children to it meanwhile). RunCommonSteps keeps the major ids of the streets until the minor
// ids are found, to write both at once. One exception: within ForEachCountry, SetMinorIds reads the
// routing network it walks (the road names and nodes of the routing edges, the meeting edges of the
// nodes, the streets of the road names) once for all countries; no step or country rule writes those
// fields. Broken expectations of the data go to the assertion handler
// (source "AdministrativePostProcessorFI" and the line given) and the step goes on; database errors
// raise dbException and the permanent store's errors PSTException.
class AdministrativePostProcessorFI {
public:
    AdministrativePostProcessorFI();
    virtual ~AdministrativePostProcessorFI();
    AdministrativePostProcessorFI(const AdministrativePostProcessorFI&) = delete;
    AdministrativePostProcessorFI& operator=(const AdministrativePostProcessorFI&) = delete;

    // hierarchyMap: the areas the handler made, by official code hierarchy; store: the permanent
    // store of the run, open.
    virtual void Process(AdministrativeHierarchyMap& hierarchyMap, PermanentStorage* store) = 0;
    // The graph through which SetMinorIds reads the routing edges, the nodes and, when the graph
    // keeps them, the road names' streets (not owned; null: it reads them itself). It must outlive
    // the processor's runs.
    void SetStreetGraph(StreetGraph* graph) { m_streetGraph = graph; }

    // The common steps, each for one country-level area.

    // In long-haul maps (DbClusterConfig::m_longHaul) every area below an order-8 area with a valid
    // city centre that has no valid one takes the order-8 area's centre; its validity stays false.
    void InheritOrder8CityCentres(dbReference<DbAdministrative> country);
    // The rectangle of every order-8 area and of every area below it: the united rectangle of the
    // smallest units of its subtree; the order-8 marker takes the export zone of most of these units.
    void SetOrder8Rectangles(dbReference<DbAdministrative> country);
    // The same for the alternative areas, from the units each lists itself.
    void SetAlternativeRectangles(dbReference<DbAdministrative> country);
    // Every street of the country's units gets the store's street name id of its name as major id.
    void SetMajorIds(dbReference<DbAdministrative> country);
    // Streets of one name in one area (an order-8 area with order8Level, else an area directly below
    // one) that are not connected get different minor ids, those connected to each other the same;
    // each gets the number of edges of all streets of its name in the area as scope edge count.
    // Outside ForEachCountry each call reads the routing network anew.
    void SetMinorIds(dbReference<DbAdministrative> country, bool order8Level);
    // Every name of every order-8 area, of the areas below them and of the alternative areas gets the
    // store's city name id.
    void SetNameIds(dbReference<DbAdministrative> country);
    // Order-8 and alternative areas without city centre (at (0, 0) and not valid) take the point of
    // the routing network, on any layer, nearest to the middle of their rectangle within its
    // diagonal, else the middle itself. The validity stays false.
    void SetMissingCityCentres(dbReference<DbAdministrative> country);
    // The last five steps after the rectangles, in their order; the streets' major ids are written
    // with their minor ids.
    void RunCommonSteps(dbReference<DbAdministrative> country, bool order8Level);

    // The largest minor id given in the current country (reset when SetMinorIds ends).
    int32_t GetBiggestMinorId() const { return m_biggestMinorId; }

    // Appends the parts of an official code hierarchy, cut at every ';' and trimmed, to parts; empty
    // parts are left out.
    static void SplitOfficialCodeHierarchy(const ZtString& text, ZtStringArray& parts);
    // Appends each listed unit that the area does not list yet to the area's m_smallestUnits (in
    // memory: the caller writes the area back), and the area to the unit's m_altAdmins, writing the
    // unit back at once. Repeats in the list are added once.
    static void AddSmallestUnits(
        DbAdministrative& area, dbReference<DbAdministrative> self, const dbArray<dbReference<DbSmallestUnit>>& units);
    // The smallest units of the area's subtree (DbAdministrative::CollectSmallestUnits).
    static dbArray<dbReference<DbSmallestUnit>> UnitsOf(dbReference<DbAdministrative> area);
    // The united rectangle of the units: the all-zero rectangle is replaced by the next unit's
    // bounding rectangle, every other grows by it.
    static dbRectangle UnitedRectangle(const dbArray<dbReference<DbSmallestUnit>>& units);
    // The official code with bit 31 set, as a signed decimal ("12345" gives "-2147471303").
    static ZtString MarkedCode(int32_t officialCode);
    // The text of an area's first name, empty without names.
    static ZtString FirstName(dbReference<DbAdministrative> area);
    static ZtString FirstName(const DbAdministrative& area);
    // The areas whose m_officialCodeHierarchy is the text, in selection order.
    static dbArray<dbReference<DbAdministrative>> FindByHierarchy(const ZtString& hierarchy);

protected:
    // Walks the countries of the world record: reads each country-level area, its DbCountryCode and
    // first name, logs "PostProcessing Country:%s" and hands the country to handle. The routing
    // network that SetMinorIds reads is kept until the walk ends. A world table
    // without exactly one record, a listed area that is no country (passed over) and a country
    // without names are reported under source and the lines given.
    void ForEachCountry(const char* source, int32_t worldLine, int32_t countryLine, int32_t nameLine,
        const std::function<void(dbReference<DbAdministrative> country, const DbCountryCode& code)>& handle);
    // The store's country agent; a missing store or agent is reported and gives null.
    PSTCountryAgent* GetCountryAgent() const;
    // The store's street name id (street) or city name id of the text in the country and language;
    // each is asked for once per country and kept, since a country's street names repeat in many
    // units. 0 without an agent.
    uint32_t GetStoreId(bool street, uint32_t countryId, const ZtString& text, uint8_t language);
    // Asks the store at once for the ids of the names (text and language) that GetStoreId is about
    // to be asked for, in that order, so that those calls find them kept: a new store hands out the
    // same ids as when asked name by name. Without an agent nothing is asked (GetStoreId reports
    // it).
    void AskStoreIds(bool street, uint32_t countryId, const std::vector<std::pair<ZtString, uint8_t>>& names);
    // The major ids of the streets of a country's units, found as SetMajorIds finds them (asking the
    // store the same), not written yet. Of a street listed twice the later id counts, as the later
    // write did.
    class StreetMajorIds {
    public:
        void Add(oid_t street, int32_t id);
        // The place of the street's id plus one, 0 when it has none.
        uint32_t PlaceOf(oid_t street) const
        {
            const uint32_t* place = m_places.Find(street);
            return place != nullptr ? *place : 0;
        }
        oid_t Street(uint32_t place) const { return m_streets[place]; }
        int32_t Id(uint32_t place) const { return m_ids[place]; }
        uint32_t Size() const { return static_cast<uint32_t>(m_streets.size()); }

    private:
        std::vector<oid_t> m_streets;
        std::vector<int32_t> m_ids;
        // By street id, hashed: street ids lie thinly among the database's (by id, 4 bytes per street
        // id took 123 MB at 10^7 road elements, kept while the minor ids were written).
        FlatIdMap<uint32_t> m_places = FlatIdMap<uint32_t>(false);
    };
    StreetMajorIds FindMajorIds(dbReference<DbAdministrative> country);
    // SetMinorIds; with majorIds (not null) each street written takes its major id in the same write,
    // and the streets of majorIds that no group reaches get theirs alone afterwards.
    void WriteMinorIds(dbReference<DbAdministrative> country, bool order8Level, const StreetMajorIds* majorIds);
    // The street table of the cluster database, whose ids the steps write field by field; raises
    // dbException (dbDatabaseOpenError) when the streets belong to no open database.
    static dbTable& StreetTable();

    PermanentStorage* m_permanentStore = nullptr; // not owned; set by Process
    StreetGraph* m_streetGraph = nullptr; // not owned
    int32_t m_biggestMinorId = 0;
    // The ids asked for in the current country, by kind, language and text.
    std::unordered_map<std::u16string, uint32_t> m_storeIds;
    uint32_t m_storeIdCountry = 0;
    // Set while ForEachCountry runs; the network of its first SetMinorIds call, kept until it ends.
    bool m_inCountryLoop = false;
    std::shared_ptr<const MinorIdNetwork> m_minorIdNetwork;
};
