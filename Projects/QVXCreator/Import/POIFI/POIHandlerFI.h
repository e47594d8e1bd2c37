#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Configuration/FilePathEntry.h"
#include "Projects/QVXCreator/Import/POIFI/POIStatistics.h"
#include "Projects/QVXCreator/Import/POIFI/ZoomGradeRule.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ClusterDbConfig;
class DbAdministrative;
class DbAreaFeature;
class DbComplexFeature;
class DbLineFeature;
class DbPOIExtensionFreeway;
class DbPOIExtensionPetrolStation;
class DbPointFeature;
class DbRelationship;
struct DbRelationshipUsage;
class GDFName;
class DbPOI;
class DbRoutingEdge;
class DbSmallestUnit;
class DbString;
class NameWriterFI;
class POIZoneGroups;

// The POI stage: imports the POIs of the GDF source and of the custom POI files into the cluster
// database, clusters them and commits. It is also the toolkit of the readers: zoom grades by type,
// the areas and smallest units of a routing edge, the entry of a POI into its units, statistics.
// Error channel: Run's result (0, the code of the custom POI file step, or ResultNothingImported when
// the named files gave no POI); broken expectations go to
// the assertion handler and the work goes on; database errors raise dbException.
class POIHandlerFI {
public:
    // Run's result when input files were named but not one POI was stored.
    static constexpr int32_t ResultNothingImported = -4010;

    typedef dbArray<dbReference<DbAdministrative>> AdministrativeList;
    typedef dbArray<dbReference<DbSmallestUnit>> UnitList;

    // Run's result for a custom POI file whose name's ending names no layout.
    static constexpr int32_t ResultUnknownLayout = -4000;

    POIHandlerFI();
    virtual ~POIHandlerFI();

    // Whether the stage reads every file by its name's ending (.csv or .xml, in any letter case):
    // 0, or ResultUnknownLayout with the first other file told (user-visible). It needs no work, so
    // the create step asks before it moves the last cluster database aside.
    static int32_t CheckFileLayouts(const WkArray<FilePathEntry>& files);

    // Imports the POIs of the GDF database; nothing here, the supplier subclasses override it.
    virtual void ImportPOIs() { }
    // m_maxZoomGrade: the largest maximum of the matching rules (-1 when none matches);
    // m_minZoomGrade: the smallest non-negative minimum among them, else 0. True when a minimum was
    // found.
    virtual bool SetZoomGrades(DbPOI& poi) const;
    // Filters and orders the areas of one POI by the country's rules: order-8 areas first (or, where
    // built-up areas are the cities, dropped when another area is there and last otherwise), then
    // the preferred administrative name, then population. Country code 0 leaves the list alone.
    virtual void SortAdministratives(AdministrativeList& administratives, uint8_t countryCode);

    // Freeway intersections (point features of class 8000 tied to a complex feature by 1029): one POI
    // each, typed by the supplier, its zoom grades narrowed to those of the motorways drawn, with a
    // freeway extension of exit numbers and motorway routing edges. Nothing is stored without a
    // type or without a related routing edge.
    void CreateFreewayIntersectionPOIs(dbReference<DbPointFeature> point);
    virtual void CreateFreewayIntersectionPOI(
        DbPOI& poi, dbReference<DbComplexFeature> intersection, dbReference<DbPointFeature> point);
    // The road-class zoom ranges from the map configuration's line layers (the last layer left out).
    void BuildRoadClassZoomRanges();
    const std::map<int32_t, std::pair<int32_t, int32_t>>& GetRoadClassZoomRanges() const
    {
        return m_roadClassZoomRanges;
    }

    // The supplier's parts of freeway intersections. Here: no intersection, no type, nothing added;
    // the supplier subclasses answer them.
    virtual bool IsFreewayIntersection(dbReference<DbComplexFeature> intersection);
    virtual uint16_t GetFreewayIntersectionType(dbReference<DbComplexFeature> intersection, bool& ok);
    // Appends exit numbers to the extension; their texts are kept in texts until it is stored.
    virtual void AddExitNumbers(
        DbPOIExtensionFreeway& extension, dbReference<DbLineFeature> line, std::deque<std::u16string>& texts);
    virtual void SetFreewayIntersectionNames(
        DbPOI& poi, dbReference<DbPointFeature> point, dbReference<DbComplexFeature> intersection);
    // Appends the longest leading part of text that is a whole unsigned number (12a gives 12, A12
    // nothing) unless the extension holds it already.
    static void AddExitNumber(
        const ZtString& text, DbPOIExtensionFreeway& extension, std::deque<std::u16string>& texts);
    // Whether the line is a motorway, with its road class.
    virtual bool GetMotorwayRoadClass(dbReference<DbLineFeature> line, int32_t& roadClass);

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }
    // Replaces the input files by a copy of the list.
    void SetInputFiles(const WkArray<FilePathEntry>& files);

    ClusterDbConfig* GetConfig() const { return m_config; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }
    const WkArray<FilePathEntry>& GetInputFiles() const { return m_inputFiles; }
    bool IsNavteqFormat() const { return m_navteqFormat; }
    POIStatistics& GetStatistics() { return m_statistics; }
    // Where the POI documents' reader appends the POIs it writes, for the clustering; null when
    // other POIs are written too (those of the GDF database, the branch and hotel files, CSV files),
    // which the clustering then reads from the table.
    POIZoneGroups* GetDocumentPOIs() const { return m_documentPOIs.get(); }
    const std::vector<ZoomGradeRule>& GetZoomGradeRules() const { return m_zoomGradeRules; }

    // 0 on success, else the code of the custom POI file step, which ends the compilation; clustering
    // and the commit are then skipped.
    virtual int32_t Run();

    // Imports the custom POI files in list order. A file that is neither CSV nor XML ends the step with
    // -4000; a failed standard validation or import, or a failed POI document, ends it with its code.
    // A CSV file that fails both validations is logged with the code of the free-layout validation
    // and skipped; the step reads the later files and then returns that code.
    int32_t ImportCustomPOIFiles();

    // The known fault of one freeway intersection: its motorway edges join the POI's freeway extension.
    void ApplyExceptionList();

    // The areas (climbing to the order-8 area, then the units' alternative areas; anonymous areas and
    // repeats left out) and the smallest units of the edge's road name; returns the edge's internal
    // country code.
    uint8_t CollectAdministratives(
        dbReference<DbRoutingEdge> edge, AdministrativeList& administratives, UnitList& units);
    // CollectAdministratives and SortAdministratives of the routing edge made from the line feature;
    // a line feature without routing edge is logged and leaves the arrays empty.
    void AdministrativesOfLineFeature(int32_t lineFeatureOid, AdministrativeList& administratives, UnitList& units);
    // The areas, routing edge and country of a POI from its relationship to a road element (line
    // feature, then point feature); the preferred administrative name is set to name first.
    void LocateByLineFeature(const DbRelationship& relationship, DbPOI& poi, const ZtString& name, UnitList& units);
    // Appends the POIs made from the point feature; none is logged.
    void FindPOIsOfPointFeature(uint64_t combinedPointFeatureId, std::vector<dbReference<DbPOI>>& pois);
    // Whether a POI of the list has exactly these areas.
    static bool HasPOIWithAdministratives(
        const AdministrativeList& administratives, const std::vector<dbReference<DbPOI>>& pois);
    // The shared name records of the names: a record of the same text, language and country is reused.
    // Names in the preferred language (0: the country's) go to the front.
    void WriteNames(const WkArrayExtL<GDFName>& names, dbArray<dbReference<DbString>>& result, uint8_t countryCode,
        uint8_t preferredLanguage);
    // The preferred language of the first unit's area (climbing to its parents); 0 without units.
    static uint8_t PreferredLanguageOfUnits(const UnitList& units);

    // Virtual city-centre POIs: through the feature's road-element relationship of that code (1011 or
    // 1001) the areas of the road element; unless a POI of the list has those areas already, a new
    // virtual POI at the first area's city centre (its box's centre without one), entered into the
    // units. False when no relationship of the code gave areas. The caller completes the records.
    bool CreateVirtualPOIForArea(
        dbReference<DbAreaFeature> area, uint16_t code, UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs);
    bool CreateVirtualPOIForComplex(dbReference<DbComplexFeature> complex, uint16_t code, UnitList& units,
        std::vector<dbReference<DbPOI>>& virtualPOIs);
    // The same, falling back to the order-8 area of relationship 1007 with code 1001.
    void CreateVirtualPOIsOfArea(
        dbReference<DbAreaFeature> area, uint16_t code, UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs);
    void CreateVirtualPOIsOfComplex(dbReference<DbComplexFeature> complex, uint16_t code, UnitList& units,
        std::vector<dbReference<DbPOI>>& virtualPOIs);

    // The start of a GDF import: every unit's POI list emptied, then the point features to look at:
    // those in the configured area, or all (junctions of class 4120 left out unless withJunctions).
    static void ClearUnitPOIs();
    std::vector<dbReference<DbPointFeature>> SelectPointFeatures(bool withJunctions) const;
    // The point of a point feature's rectangle, which must be a point (reported otherwise).
    static DbCoord PointOf(const dbRectangle& rect);
    // The end of a GDF import: commit, the children of the parents (parts, the parent's position in
    // a 1026 relationship, and at most maxChildren each, -1 for no limit), statistics.
    void FinishImport(const std::vector<dbReference<DbPOI>>& parentPOIs,
        const std::vector<dbReference<DbPointFeature>>& parentPointFeatures, bool parentIsFirst, int32_t maxChildren);

    // Shared steps of the GDF imports: the virtual POIs of one point feature take the real POI's type,
    // zone and country and point to it (counted); virtual copies of a petrol station for the types
    // from position first on; the fuel extension shared by its mask; the children of a parent.
    void CompleteVirtualPOIs(
        const std::vector<dbReference<DbPOI>>& virtualPOIs, const DbPOI& real, dbReference<DbPOI> realRef);
    void StoreVirtualTypes(
        dbReference<DbPOI> real, const std::vector<int32_t>& types, size_t first, const UnitList& units);
    static void AttachFuelExtension(dbReference<DbPOI> poi, const DbPOIExtensionPetrolStation& extension);
    static void SetChildren(dbReference<DbPOI> parent, const std::vector<dbReference<DbPOI>>& children);

    // Enters the POI into the units whose postal code equals its own (all of them for a virtual POI or
    // one without postal code); when no unit took it as a new entry, logs a warning and enters it
    // into every unit of the list that does not hold it yet.
    void RegisterPOIInUnits(dbReference<DbPOI> poi, const UnitList& units);
    // The same for a POI given as it is written (it need not be in the table yet).
    void RegisterPOIInUnits(dbReference<DbPOI> poi, const DbPOI& record, const UnitList& units);

    // The process-wide name that the ordering of areas puts first.
    static void SetPreferredAdministrativeName(const ZtString& name);
    static const ZtString& GetPreferredAdministrativeName();

    // Adds a used GDF point feature to the statistics; without an edge also to those without one.
    void CountMultinetPointFeature(bool edgeFound);

private:
    bool CreateVirtualPOIForUsages(const dbArray<DbRelationshipUsage>& usages, uint16_t code, UnitList& units,
        std::vector<dbReference<DbPOI>>& virtualPOIs);
    void CreateVirtualPOIsOf(const dbArray<DbRelationshipUsage>& usages, oid_t featureOid, uint16_t code,
        UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs);

    POIStatistics m_statistics;
    NameWriterFI* m_nameWriter = nullptr; // the supplier's, not owned
    WkArray<FilePathEntry> m_inputFiles;
    bool m_navteqFormat = false;
    std::vector<ZoomGradeRule> m_zoomGradeRules;
    std::map<int32_t, std::pair<int32_t, int32_t>> m_roadClassZoomRanges; // road class: minimum, maximum grade
    ClusterDbConfig* m_config = nullptr; // the job's, not owned

protected:
    std::unique_ptr<POIZoneGroups> m_documentPOIs; // while Run reads documents alone, else null
};
