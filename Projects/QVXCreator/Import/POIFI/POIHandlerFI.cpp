/*
 * Runs the POI stage of the map build: POIs come from the supplier's GDF data, from configured
 * branch and hotel files and from the user's CSV or XML files, and are then clustered, indexed,
 * corrected and committed. Run fixes that order and stops early when a file fails or the input
 * files leave the table empty. For supplier data, helpers go from a line feature to its routing
 * edge, road name, smallest units and administrative areas, which place real and virtual POIs.
 * Virtual POIs are stored before their type is known and completed from the real POI later.
 * FinishImport links parents to children last, through an index built after the POIs are
 * committed.
 */
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/ALDIPOIHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/HotelDePOIHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/NonStdCsvHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdCsvHandler.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdXMLHandler.h"
#include "Projects/QVXCreator/Import/POIFI/FreewayEdgeConnector/FreewayEdgeConnectorFI.h"
#include "Projects/QVXCreator/Import/POIFI/POIClusterer.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <algorithm>

namespace {

const uint32_t kPOIHandlerFIInfoCode = 0x10000400;
// Carries the messages about the input files, which are meant for the user; the stage's own
// progress goes out under the info code.
const uint32_t kUserCode = 0x10001000;
const uint32_t kPOIHandlerFIErrorCode = 0x10000001;

ZtString& PreferredAdministrativeName()
{
    // Built on the first call and kept for the life of the process, so the setter, the getter and
    // the sort rule share one value without depending on the order in which static objects are
    // initialised.
    static ZtString name;
    return name;
}

// The stage timer, stopped on every way out of Run.
struct StageTimer {
    StageTimer() { GetTimeKeeper().Start(ZtString("POI")); }
    ~StageTimer() { GetTimeKeeper().Stop(); }
};

// A linear search by reference, not by content. It keeps the small lists of units, areas and POIs
// free of duplicates while they stay in insertion order.
template<class T> bool Holds(const dbArray<dbReference<T>>& list, dbReference<T> item)
{
    for (const dbReference<T>& entry : list)
        if (entry == item)
            return true;
    return false;
}

// Whether every input file is a POI document (read by its name's ending, as ImportCustomPOIFiles does).
bool OnlyDocuments(const WkArray<FilePathEntry>& files)
{
    for (int32_t i = 0; i < files.GetSize(); i++)
        if (!files[i].m_path.EndsWith(".xml", ZtString::CaseInsensitive))
            return false;
    return true;
}

// Null becomes an empty string, so a missing postal code and a blank one compare as equal.
ZtString Trimmed(const char16_t* text)
{
    return text == nullptr ? ZtString() : ZtString(text).Trimmed();
}

void ReportNoMatchedUnit(dbReference<DbPOI> poi)
{
    GetLogger()->Print(kPOIHandlerFIInfoCode, "Warning: GDF error - no single matched SGU found for POI (OID=%ld)",
        long(poi.getOid()));
}

} // namespace

// The order of the rows has no effect on the result, because SetZoomGrades goes through the whole
// list and takes the extremes of the matching rules.
POIHandlerFI::POIHandlerFI()
{
    // The row count is written out here and in the reserve below. If a row is removed without
    // lowering the 38, the missing row is filled with zeros and still becomes a rule.
    static const int32_t kRules[38][5] = {
        { 1, -1, 1, 300, 0 },
        { 119, -1, -1, 300, 0 },
        { 1, -1, 0, 150, 0 },
        { 0, -1, 1, 150, 0 },
        { 31, -1, -1, 150, 0 },
        { 283, -1, -1, 150, 0 },
        { 281, -1, -1, 150, 0 },
        { 282, -1, -1, 150, 0 },
        { 34, -1, -1, 40, 0 },
        { 1000, 1199, 0, 40, 0 },
        { 3160, 3859, 0, 40, 0 },
        { 0, -1, -1, 40, 0 },
        { 15, -1, -1, 40, 0 },
        { 17, -1, -1, 40, 0 },
        { 2, -1, -1, 40, 0 },
        { 19, -1, -1, 40, 0 },
        { 3, -1, -1, 40, 0 },
        { 4, -1, -1, 40, 0 },
        { 33, -1, -1, 40, 0 },
        { 25, -1, -1, 40, 0 },
        { 38, -1, -1, 40, 0 },
        { -1, -1, 1, 40, 0 },
        { 139, -1, -1, 40, 0 },
        { 13, -1, -1, 40, 0 },
        { 2466, -1, -1, 25, 0 },
        { 2616, -1, -1, 25, 0 },
        { 23, -1, -1, 25, 0 },
        { 24, -1, -1, 12, 0 },
        { 9, -1, -1, 12, 0 },
        { 8, -1, -1, 12, 0 },
        { 20, -1, -1, 12, 0 },
        { 10, -1, -1, 12, 0 },
        { 26, -1, -1, 12, 0 },
        { 27, -1, -1, 12, 0 },
        { 28, -1, -1, 12, 0 },
        { 41, -1, -1, 12, 0 },
        { 35, -1, -1, 12, 0 },
        { 2000, 2199, 0, 12, 0 },
    };
    m_zoomGradeRules.reserve(38);
    for (const auto& rule : kRules)
        m_zoomGradeRules.emplace_back(rule[0], rule[1], rule[2], rule[3], rule[4]);
}

POIHandlerFI::~POIHandlerFI()
{
}

// Replaces the earlier list with copies of the entries and keeps their order, which is the order
// in which ImportCustomPOIFiles reads them.
void POIHandlerFI::SetInputFiles(const WkArray<FilePathEntry>& files)
{
    m_inputFiles.RemoveAll();
    for (int32_t i = 0; i < files.GetSize(); i++)
        m_inputFiles.Add(files[i]);
}

// Returns 0 after the final commit, the code of the file that ended the import, or
// ResultNothingImported. On the two failing ways out no clusters are made and the commit at the
// end is not reached.
int32_t POIHandlerFI::Run()
{
    StageTimer timer;
    // A configuration without a GDF path is a valid run: the supplier import is left out and the
    // other sources are still read.
    const bool gdfPresent = m_config != nullptr && !m_config->m_gdfDatabasePath.IsEmpty();
    GetLogger()->Print(kPOIHandlerFIInfoCode, "Start creating POIs ...");
    // The index of the names' texts serves the steps that look a name up before they add it. POI
    // documents only add theirs, faster without the index, which is made after them when they are
    // all there is (10^7 POIs: 113 -> 99 s to read the document).
    const bool namesLookedUp = (m_config != nullptr
                                   && ((m_config->m_importSupplierPOIs && gdfPresent)
                                       || m_config->m_importStoreBranchPOIs || m_config->m_importHotelPOIs))
        || !OnlyDocuments(m_inputFiles);
    // Exactly one of the two CreateIndexes calls in Run is made: this one before the imports, or
    // the one after the documents when no step looks names up.
    if (namesLookedUp)
        DbString::CreateIndexes();
    WK_ASSERT(m_nameWriter != nullptr);
    if (gdfPresent) {
        dbCursor<DbClusterConfig> configs;
        WK_ASSERT(configs.select() == 1);
        // Must be known before ImportPOIs, because WriteNames reads the flag to decide whether a
        // name's letter case is normalised.
        m_navteqFormat = DbGDFConfig::IsNavteqFormat();
    }
    if (m_config != nullptr && m_config->m_importSupplierPOIs && gdfPresent)
        ImportPOIs();
    if (m_config != nullptr && m_config->m_importStoreBranchPOIs) {
        ALDIPOIHandler branches;
        branches.ImportDefaultFile(*m_config);
    }
    if (m_config != nullptr && m_config->m_importHotelPOIs) {
        HotelDePOIHandler hotels;
        hotels.ImportFile(m_config->m_hotelConfigPath);
    }

    // Documents alone hand their POIs to the clustering as they write them: it need not walk the
    // table for them (10^5 POIs under callgrind: the walk 0.60 G instructions).
    if (!namesLookedUp)
        m_documentPOIs.reset(new POIZoneGroups);
    const int32_t result = ImportCustomPOIFiles();
    // Comes before the result is checked, so the index exists even when a document fails.
    if (!namesLookedUp)
        DbString::CreateIndexes();
    // Taking the groups out of the member leaves it null on the ways out below too, so a later run
    // does not meet the groups of this one.
    std::unique_ptr<POIZoneGroups> documentPOIs = std::move(m_documentPOIs);
    if (result != 0)
        return result;
    // Input files that gave not one POI (all skipped, empty, or without a good line) make no map.
    if (m_inputFiles.GetSize() > 0) {
        dbCursor<DbPOI> stored;
        // The whole table is asked, not just the files' share: POIs from the supplier, branch or
        // hotel steps also let the run go on. Without input files the question is not asked, and
        // an empty table proceeds to clustering.
        if (!stored.select()) {
            GetLogger()->Print(
                kUserCode, "ERROR: No POI could be imported from the input files. QVX will not be created.");
            return ResultNothingImported;
        }
    }

    DbPOI::CreateExportZoneIndex();
    GetLogger()->Print(kPOIHandlerFIInfoCode, "Creating POI Cluster ...");
    POIClusterer clusterer;
    clusterer.SetConfig(m_config);
    // The count tells a table that held POIs before the stage.
    if (documentPOIs && static_cast<int>(dbCursor<DbPOI>().select()) == static_cast<int>(documentPOIs->GetCount()))
        clusterer.SetGroups(std::move(*documentPOIs));
    documentPOIs.reset();
    clusterer.CreateClusters();
    GetLogger()->Print(kPOIHandlerFIInfoCode, "Creating Index...");
    DbPOICluster::CreateIndexes();
    ApplyExceptionList();
    GetLogger()->Print(kPOIHandlerFIErrorCode, "Adding Freeway Edges to POI's");
    FreewayEdgeConnectorFI connector;
    connector.ConnectFreewayPOIs();

    GetLogger()->Print(kPOIHandlerFIInfoCode, "Committing DB...");
    ProDatabase::GetClusterDatabase().commit();
    return 0;
}

// Judges the names alone and opens no file, so it can run before any import. It stops at the first
// unknown ending, and an empty list gives 0.
int32_t POIHandlerFI::CheckFileLayouts(const WkArray<FilePathEntry>& files)
{
    for (int32_t i = 0; i < files.GetSize(); i++) {
        const ZtString& path = files[i].m_path;
        if (path.EndsWith(".csv", ZtString::CaseInsensitive) || path.EndsWith(".xml", ZtString::CaseInsensitive))
            continue;
        GetLogger()->Print(kUserCode, "Unknown File Format, currently CSV and XML are supported!");
        GetLogger()->Print(kUserCode,
            "ERROR: The POI file %s is read by its name's ending: .csv for a CSV file, .xml for a POI document "
            "(in any letter case).",
            PathForMessage(path).c_str());
        return ResultUnknownLayout;
    }
    return 0;
}

// Reads the files in list order, with a new handler for each, so defaults set for one file do not
// reach the next. A CSV file is tried in the standard layout and then in the free one; a file that
// fits neither is skipped. Other failures of a standard CSV file or a document end the loop, and
// the files after it are not read.
int32_t POIHandlerFI::ImportCustomPOIFiles()
{
    for (int32_t i = 0; i < m_inputFiles.GetSize(); i++) {
        const FilePathEntry& entry = m_inputFiles[i];
        const ZtString& path = entry.m_path;
        const std::string latin1Path = PathForMessage(path);
        if (path.EndsWith(".csv", ZtString::CaseInsensitive)) {
            StdCsvHandler standard(this);
            // The entry's type and country are set before Validate and Import, so both calls work
            // with them.
            standard.SetDefaultType(entry.m_poiType);
            standard.SetDefaultCountryCode(entry.m_countryCode);
            const int32_t validation = standard.Validate(path);
            if (validation == 0) {
                GetLogger()->Print(kUserCode, "File validation ok: %s", latin1Path.c_str());
                GetLogger()->Print(kUserCode, "Importing with ZPA-Standard-Format...");
                const int32_t imported = standard.Import(path);
                GetLogger()->Print(kUserCode, "Importing finished");
                if (imported != 0)
                    return imported;
                continue;
            }
            // Of the failing results, -4003 alone leads on to the free layout. Another one ends
            // the import with that code, and the remaining files are not read.
            if (validation != -4003) {
                GetLogger()->Print(kUserCode, "Validation Failed!");
                return validation;
            }
            // A file without lines to read fits the free layout no better (told once, by the standard
            // validation).
            NonStdCsvHandler free;
            free.SetDefaultType(entry.m_poiType);
            free.SetDefaultCountryCode(entry.m_countryCode);
            // At this point validation is -4003. A file that does not consist of text lines keeps
            // that code, which is not 0, and is therefore skipped below without a second
            // validation.
            const int32_t freeValidation = CustomPOIFileHandler::TextShapeOf(path) != CustomPOIFileHandler::TextLines
                ? validation
                : free.Validate(path);
            if (freeValidation != 0) {
                // Neither layout: the file is left out and the run goes on with the next one.
                GetLogger()->Print(kUserCode, "WARNING: POI file %s fits neither CSV layout (%d), it is skipped.",
                    latin1Path.c_str(), freeValidation);
                continue;
            }
            GetLogger()->Print(kUserCode, "Validation OK!");
            GetLogger()->PrintW(kUserCode, u"File %s", path.ToUtf16());
            GetLogger()->Print(kUserCode, "Type: %i, CountryCode: %i", entry.m_poiType, entry.m_countryCode);
            GetLogger()->Print(kUserCode, "Importing with NON-ZPA-Standard-Format...");
            free.Import(path);
            GetLogger()->Print(kUserCode, "Importing finished");
        } else if (path.EndsWith(".xml", ZtString::CaseInsensitive)) {
            StdXMLHandler document(this);
            const int32_t imported = document.ImportFile(path);
            if (imported != 0)
                return imported;
            // The document reader's own counts are progress lines: the user sees the total, as for CSV.
            GetLogger()->Print(kUserCode, "%u POIs created", document.GetCreatedCount());
            const uint32_t supplier = document.GetSupplier();
            // 255 means that no supplier is given, both in the document and in the configuration.
            // The first document that names one wins: if the configuration starts at 255,
            // documents with 255, 7 and 9 leave 7, because the third finds the value already set.
            if (supplier != 255) {
                dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
                const int count = configs.select();
                WK_ASSERT(count == 1);
                if (count > 0 && configs->m_supplier == 255) {
                    configs->m_supplier = static_cast<int32_t>(supplier);
                    configs.update();
                    ProDatabase::GetClusterDatabase().commit();
                }
            }
        } else {
            // A list of one entry lets CheckFileLayouts write the messages and choose the code, so
            // an unknown ending is reported the same way here as in a check made beforehand.
            WkArray<FilePathEntry> unknown;
            unknown.Add(entry);
            return CheckFileLayouts(unknown);
        }
    }
    return 0;
}

// Corrects one fixed place in the map. A correction that does not succeed is logged and does not
// change the result of Run, so maps without that region pass through as well.
void POIHandlerFI::ApplyExceptionList()
{
    GetLogger()->Print(kPOIHandlerFIInfoCode, "Starting POI postprocessing based on POI Exception List");
    GetLogger()->Print(kPOIHandlerFIInfoCode, "Starting correction of intersection Neufahrn.");
    static const int32_t kPOIRect[4] = { 1291896, 6153179, 1292450, 6152392 };
    static const int32_t kEdgeRect[4] = { 1292754, 6154486, 1294380, 6152878 };
    if (FreewayEdgeConnectorFI::CorrectFreewayIntersection(kPOIRect, kEdgeRect, 282))
        GetLogger()->Print(kPOIHandlerFIInfoCode, "Correction of intersection Neufahrn successful.");
    else
        GetLogger()->Print(kPOIHandlerFIInfoCode, "Correction of intersection Neufahrn NOT successful.");
    GetLogger()->Print(kPOIHandlerFIInfoCode, "POI postprocessing based on POI Exception List ended.");
}

// Gives the POI the widest span of the rules that match its type and national importance: the
// largest maximum and the smallest minimum that is not negative. Matching rules with maxima 40 and
// 300 give 300. Without a match the POI gets -1 and 0 and the result is false.
bool POIHandlerFI::SetZoomGrades(DbPOI& poi) const
{
    int32_t maxGrade = -1;
    int32_t minGrade = 0;
    bool minFound = false;
    for (const ZoomGradeRule& rule : m_zoomGradeRules) {
        if (!rule.Matches(poi.m_type, poi.m_nationalImportance))
            continue;
        if (rule.m_maxZoomGrade > maxGrade)
            maxGrade = rule.m_maxZoomGrade;
        // The flag is needed because minGrade starts at 0, and no valid grade is smaller than
        // that. With minima 5 and 3 the first match sets 5 and the second lowers it to 3; without
        // the flag 0 would stay. Negative minima are passed over.
        if (rule.m_minZoomGrade >= 0 && (!minFound || rule.m_minZoomGrade < minGrade)) {
            minGrade = rule.m_minZoomGrade;
            minFound = true;
        }
    }
    poi.m_maxZoomGrade = maxGrade;
    poi.m_minZoomGrade = minGrade;
    return minFound;
}

// Goes from the edge to its road name, on to the smallest units, and from each unit up the tree of
// areas. Areas are added to what the caller's list already holds. The returned country comes from
// the edge, so it is valid even when the edge has no road name and both lists stay untouched.
uint8_t POIHandlerFI::CollectAdministratives(
    dbReference<DbRoutingEdge> edge, AdministrativeList& administratives, UnitList& units)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* edgeRecord = edges.at(edge);
    const uint8_t country = edgeRecord->GetCountryCodeId();
    if (edgeRecord->m_roadName.isNull())
        return country;
    {
        dbCursor<DbRoadName> roadNames;
        const DbRoadName* roadName = roadNames.at(edgeRecord->m_roadName);
        // A road name without streets carries its units itself, and they replace the caller's
        // list. With streets, the units are gathered from them, and several streets in one unit
        // add it once.
        if (roadName->m_streets.empty()) {
            units = roadName->m_smallestUnits;
        } else {
            dbCursor<DbStreet> streets;
            for (const dbReference<DbStreet>& street : roadName->m_streets) {
                const dbReference<DbSmallestUnit> unit = streets.at(street)->m_smallestUnit;
                if (!Holds(units, unit))
                    units.append(unit);
            }
        }
    }
    dbCursor<DbSmallestUnit> unitRecords;
    dbCursor<DbAdministrative> areas;
    // Drops null, repeated and anonymous areas. It moves the same areas cursor that the loop below
    // reads through, so a record obtained from that cursor must not be used after this call.
    auto addArea = [&](dbReference<DbAdministrative> area) {
        if (area.isNull() || Holds(administratives, area))
            return;
        if (!areas.at(area)->m_isAnonymouse)
            administratives.append(area);
    };
    for (const dbReference<DbSmallestUnit>& unit : units) {
        const DbSmallestUnit* unitRecord = unitRecords.at(unit);
        // Copied by value, so the list stays usable whatever the cursors do during the climb.
        const dbArray<dbReference<DbAdministrative>> altAdmins = unitRecord->m_altAdmins;
        dbReference<DbAdministrative> area = unitRecord->m_administrative;
        bool reachedOrder8 = false;
        // Climbs from the unit's own area towards the root and stops at the first order 8 area.
        // For A with parent B, and B with the order 8 parent C, the list receives A, B, C; a
        // parent of C is not visited.
        while (!area.isNull()) {
            const DbAdministrative* record = areas.at(area);
            if (record->IsOrder8()) {
                reachedOrder8 = true;
                break;
            }
            // Read before addArea, which moves the cursor that record belongs to.
            const dbReference<DbAdministrative> parent = record->m_parent;
            addArea(area);
            // The tree ended without an order 8 area. This is logged, and the areas gathered on
            // the way stay in the list.
            if (parent.isNull()) {
                GetLogger()->PrintW(
                    kPOIHandlerFIErrorCode, u"No order 8 found for admininstrative (oid=%ld)", long(area.getOid()));
                break;
            }
            area = parent;
        }
        if (reachedOrder8)
            addArea(area);
        // The alternative areas come after the unit's own line of areas and are taken as they are,
        // without climbing to their parents.
        for (const dbReference<DbAdministrative>& alternative : altAdmins)
            addArea(alternative);
    }
    return country;
}

// For callers that hold just the reference: reads the record and passes it to the overload below.
// A caller that already has the record can use that one directly and save the read.
void POIHandlerFI::RegisterPOIInUnits(dbReference<DbPOI> poi, const UnitList& units)
{
    if (units.empty()) {
        // No unit to match: the POI is not read (a POI document far from any road has no units).
        ReportNoMatchedUnit(poi);
        return;
    }
    dbCursor<DbPOI> pois;
    RegisterPOIInUnits(poi, *pois.at(poi), units);
}

// Adds the POI to the units that share its postal code. With the POI at 80331 and units 80331 and
// 80333, only the first receives it. A virtual POI, or one without a postal code, goes to all the
// given units. If no unit takes it in this pass, it is reported and added to the whole list
// instead, so that it can still be reached through its units.
void POIHandlerFI::RegisterPOIInUnits(dbReference<DbPOI> poi, const DbPOI& poiRecord, const UnitList& units)
{
    if (units.empty()) {
        ReportNoMatchedUnit(poi);
        return;
    }
    const ZtString postal = Trimmed(poiRecord.m_postalCode);
    const bool isVirtual = poiRecord.m_virtual;
    bool matched = false;
    dbCursor<DbSmallestUnit> unitRecords(dbCursorForUpdate);
    for (const dbReference<DbSmallestUnit>& unit : units) {
        DbSmallestUnit* record = unitRecords.at(unit);
        const ZtString zip = Trimmed(record->m_zip);
        // A unit without a postal code does not match a POI that has one, since the empty text
        // differs from the POI's.
        if (zip.Compare(postal, ZtString::CaseInsensitive) != 0 && !isVirtual && !postal.IsEmpty())
            continue;
        // Keeps the POI from being listed twice in one unit, for instance when several calls name
        // the same unit.
        if (Holds(record->m_pois, poi))
            continue;
        record->m_pois.append(poi);
        // The append changes the cursor's copy of the record; update writes it back and has to
        // come before the cursor moves to the next unit.
        unitRecords.update();
        matched = true;
    }
    if (matched)
        return;
    ReportNoMatchedUnit(poi);
    for (const dbReference<DbSmallestUnit>& unit : units) {
        DbSmallestUnit* record = unitRecords.at(unit);
        if (Holds(record->m_pois, poi))
            continue;
        record->m_pois.append(poi);
        unitRecords.update();
    }
}

namespace {

// An area with what its ordering needs.
struct AreaKey {
    dbReference<DbAdministrative> ref;
    bool order8 = false;
    // Looked at only in countries whose built-up areas count as cities, where such areas go to the
    // end.
    bool negativeCode = false;
    int32_t population = 0;
    // The first of the area's names, compared with the preferred name. Empty when the area has
    // none.
    ZtString name;
};

// Reads once what the sort needs, so that its many comparisons work in memory and not on the
// database. An area without a name is logged but keeps its place in the list, where its population
// still counts.
AreaKey LoadAreaKey(dbReference<DbAdministrative> area)
{
    AreaKey key;
    key.ref = area;
    dbCursor<DbAdministrative> areas;
    const DbAdministrative* record = areas.at(area);
    key.order8 = record->IsOrder8();
    key.negativeCode = record->HasNegativeOfficialCode();
    key.population = record->m_population;
    if (!record->m_names.empty()) {
        dbCursor<DbString> strings;
        // A null text is turned into an empty name, so it leads to the same warning as an area
        // with no names.
        const char16_t* text = strings.at(record->m_names[0].m_name)->m_text;
        key.name = ZtString(text != nullptr ? text : u"");
    }
    if (key.name.IsEmpty())
        GetLogger()->Print(kPOIHandlerFIInfoCode, "Warning: no name administrative (%ld)", long(area.getOid()));
    return key;
}

// True when a comes before b by the preferred name, then by the larger population (b first on a tie).
bool NameRule(const AreaKey& a, const AreaKey& b)
{
    // The preferred name beats population of any size. While it is empty, both name checks are
    // passed over and population alone decides.
    const ZtString& preferred = POIHandlerFI::GetPreferredAdministrativeName();
    if (!preferred.IsEmpty() && preferred.Compare(a.name, ZtString::CaseInsensitive) == 0)
        return true;
    if (!preferred.IsEmpty() && preferred.Compare(b.name, ZtString::CaseInsensitive) == 0)
        return false;
    return a.population > b.population;
}

} // namespace

// Puts the most fitting area first. Take an order 8 area X, A with 5000 people and B with 9000, no
// preferred name and no negative codes: with built-up areas as cities the list becomes B, A and X
// is dropped, otherwise it becomes X, B, A. Country 0 leaves the list as it came.
void POIHandlerFI::SortAdministratives(AdministrativeList& administratives, uint8_t countryCode)
{
    if (countryCode == 0)
        return;
    bool builtUpAreCities = false;
    {
        dbQuery query;
        query = "m_countryCode=", int32_t(countryCode);
        dbCursor<DbCountry> countries;
        const int count = countries.select(query);
        WK_ASSERT(count >= 1);
        // The cursor's record may be read only when the query found a row; an unknown country is
        // treated as one where built-up areas are not cities.
        builtUpAreCities = count > 0 && countries->m_builtUpAreCities;
    }
    std::vector<AreaKey> keys;
    for (const dbReference<DbAdministrative>& area : administratives)
        keys.push_back(LoadAreaKey(area));
    if (builtUpAreCities) {
        // Order 8 areas give way to other areas only if there are some. When the list holds
        // nothing else they are kept, so it does not end up empty.
        const bool anyOther = std::any_of(keys.begin(), keys.end(), [](const AreaKey& k) { return !k.order8; });
        if (anyOther)
            keys.erase(std::remove_if(keys.begin(), keys.end(), [](const AreaKey& k) { return k.order8; }), keys.end());
        std::sort(keys.begin(), keys.end(), [](const AreaKey& a, const AreaKey& b) {
            if (a.order8 != b.order8)
                return !a.order8;
            if (a.negativeCode != b.negativeCode)
                return !a.negativeCode;
            return NameRule(a, b);
        });
    } else {
        std::sort(keys.begin(), keys.end(), [](const AreaKey& a, const AreaKey& b) {
            if (a.order8 != b.order8)
                return a.order8;
            return NameRule(a, b);
        });
    }
    // Rebuilt from the keys, so areas removed above disappear from the caller's list too.
    administratives.clear();
    for (const AreaKey& key : keys)
        administratives.append(key.ref);
}

// Joins the lookup of the routing edge, the collecting and the sorting. When the line feature has
// no edge, this is logged and both lists stay as the caller passed them, so callers clear them
// first if they hold older values.
void POIHandlerFI::AdministrativesOfLineFeature(
    int32_t lineFeatureOid, AdministrativeList& administratives, UnitList& units)
{
    dbReference<DbRoutingEdge> edge;
    if (!DbRoutingEdgeMap::Lookup(lineFeatureOid, edge) || edge.isNull()) {
        GetLogger()->PrintW(
            kPOIHandlerFIInfoCode, u"No routing edge found for line feature: %ld", long(lineFeatureOid));
        return;
    }
    const uint8_t country = CollectAdministratives(edge, administratives, units);
    SortAdministratives(administratives, country);
}

// Gives a POI its areas, routing edge and country from the road it lies on, and returns the road's
// units for the later registration. The road is expected in part 0 and the point in part 1.
// Another shape raises the assertion, and the work goes on as long as part 0 names a line.
void POIHandlerFI::LocateByLineFeature(
    const DbRelationship& relationship, DbPOI& poi, const ZtString& name, UnitList& units)
{
    const dbArray<DbFeaturePart>& parts = relationship.m_partList;
    if (parts.size() != 2 || parts[0].m_featureCategory != 2 || parts[1].m_featureCategory != 1) {
        WK_ASSERTION_FAILED();
        if (parts.empty() || parts[0].m_line.isNull())
            return;
    }
    const dbReference<DbLineFeature> line = parts[0].m_line;
    units.clear();
    // Has to come before the areas are collected, because their sort reads this name: an area
    // called like the one given here moves to the front. The name stays set until the next call
    // replaces it.
    SetPreferredAdministrativeName(name);
    AdministrativeList areas;
    AdministrativesOfLineFeature(int32_t(line.getOid()), areas, units);
    poi.m_administratives = areas;
    dbReference<DbRoutingEdge> edge;
    DbRoutingEdgeMap::Lookup(int32_t(line.getOid()), edge);
    poi.m_edge = edge;
    dbCursor<DbLineFeature> lines;
    const char16_t* iso = lines.at(line)->m_isoCountryCode;
    // A line without a country code is looked up with an empty text, not with null.
    poi.m_countryCode = DbCountryCode::GetIdByISO3Code(iso != nullptr ? iso : u"");
}

// Adds to the list without clearing it, so FinishImport can collect the children of several
// relationships into one. A point feature may have more than one POI, and each of them is added.
void POIHandlerFI::FindPOIsOfPointFeature(uint64_t combinedPointFeatureId, std::vector<dbReference<DbPOI>>& pois)
{
    dbQuery query;
    query = "m_combinedPointFeatureId=", static_cast<int64_t>(combinedPointFeatureId);
    dbCursor<DbPOI> records;
    // Only the references are wanted, so the cursor is limited to one small field and does not
    // load whole records.
    records.setFields("m_type");
    if (records.select(query) == 0) {
        GetLogger()->PrintW(
            kPOIHandlerFIInfoCode, u"Error: no DbPOI found for DbPointFeature: %ld", long(combinedPointFeatureId));
        return;
    }
    // The select has already placed the cursor on the first row, so that row is taken before the
    // first step forward.
    do
        pois.push_back(records.currentId());
    while (records.next() != nullptr);
}

// Compares the areas as sets: A, B equals B, A but not A alone. Equal sizes and a one-way search
// are enough, because CollectAdministratives puts no area into a list twice.
bool POIHandlerFI::HasPOIWithAdministratives(
    const AdministrativeList& administratives, const std::vector<dbReference<DbPOI>>& pois)
{
    dbCursor<DbPOI> records;
    for (const dbReference<DbPOI>& poi : pois) {
        const AdministrativeList held = records.at(poi)->m_administratives;
        if (held.size() != administratives.size())
            continue;
        bool all = true;
        for (const dbReference<DbAdministrative>& area : held)
            all = all && Holds(administratives, area);
        if (all)
            return true;
    }
    return false;
}

// Shares one stored string among names with the same text, language and country, and inserts a new
// one when there is none. Names in the preferred language go to the front: languages 1, 2, 3 with
// 2 preferred come out as 2, 1, 3. Of several preferred names the last one read stands first.
void POIHandlerFI::WriteNames(const WkArrayExtL<GDFName>& names, dbArray<dbReference<DbString>>& result,
    uint8_t countryCode, uint8_t preferredLanguage)
{
    // 0 means that the caller has no preference; the language then comes from the country's
    // regional settings, if there are any.
    if (preferredLanguage == 0) {
        RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(countryCode);
        preferredLanguage = settings != nullptr ? static_cast<uint8_t>(settings->GetLanguageCode()) : 0;
    }
    for (int32_t i = 0; i < names.GetSize(); i++) {
        const GDFName& name = names[i];
        ZtString text = name.GetText();
        uint8_t flag = 0;
        const uint8_t language
            = m_nameWriter != nullptr ? m_nameWriter->GetLanguageId(name.GetLanguageCode(), flag) : uint8_t(0);
        // Done before the lookup, so that the query uses the same spelling that gets stored.
        // Otherwise a name already stored in normalised form would not be found and would be
        // inserted again.
        if (m_navteqFormat)
            NormalizeNameCase(text, language);
        dbReference<DbString> reference;
        {
            // The block around the query closes the reading cursor before a new string is
            // inserted.
            dbQuery query;
            query = "m_text=", text.ToUtf16(), "and m_languageCode=", int32_t(language),
            "and m_countryCode=", int32_t(countryCode);
            dbCursor<DbString> strings;
            if (strings.select(query) > 0)
                reference = strings.currentId();
        }
        if (reference.isNull()) {
            const ZtString transliteration = name.GetTransliteration();
            reference = insert(DbString(text.ToUtf16(), transliteration.ToUtf16(), language, countryCode));
        }
        if (language == preferredLanguage)
            result.insert(0, reference);
        else
            result.append(reference);
    }
}

// Asks the area of the first unit alone, which stands for the whole list. Without units the result
// is 0, which WriteNames takes as a request to use the regional settings.
uint8_t POIHandlerFI::PreferredLanguageOfUnits(const UnitList& units)
{
    if (units.empty())
        return 0;
    dbCursor<DbSmallestUnit> unitRecords;
    return DbAdministrative::GetPreferredLanguage(unitRecords.at(units[0])->m_administrative);
}

// Looks through the relationships with the given code for the first road that yields areas, and
// makes sure that a virtual POI for these areas exists. True means that one was found or created;
// false means that no road led to an area and nothing was stored. The POI has no type yet:
// CompleteVirtualPOIs or the caller must supply it.
bool POIHandlerFI::CreateVirtualPOIForUsages(const dbArray<DbRelationshipUsage>& usages, uint16_t code, UnitList& units,
    std::vector<dbReference<DbPOI>>& virtualPOIs)
{
    AdministrativeList areas;
    dbCursor<DbRelationship> relationships;
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != code)
            continue;
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        // Here the road is part 1, unlike in LocateByLineFeature, where it is part 0. An
        // unexpected shape is still used if that part names a line.
        if (parts.size() != 2 || parts[1].m_featureCategory != 2) {
            WK_ASSERTION_FAILED();
            if (parts.size() < 2 || parts[1].m_line.isNull())
                continue;
        }
        // Emptied for each road, so that units and areas come from the same road and not from a
        // mixture of those tried before.
        units.clear();
        areas.clear();
        AdministrativesOfLineFeature(int32_t(parts[1].m_line.getOid()), areas, units);
        if (!areas.empty())
            break;
    }
    if (areas.empty())
        return false;
    // One virtual POI is enough for one set of areas: further roads in the same place count as
    // success without a new record. The caller's list is the memory for this, so it must be the
    // same list for the whole feature.
    if (HasPOIWithAdministratives(areas, virtualPOIs))
        return true;
    DbPOI poi;
    poi.m_virtual = true;
    poi.m_administratives = areas;
    {
        dbCursor<DbAdministrative> records;
        // The first area after sorting gives the position, so the order made by
        // SortAdministratives also decides where the POI lies on the map.
        const DbAdministrative* first = records.at(areas[0]);
        if (first->m_cityCenterValid) {
            poi.m_position = first->m_cityCenter;
        } else {
            GetLogger()->PrintW(kPOIHandlerFIInfoCode,
                u"POI: admin (OID=%ld) has no city center, virtual POI position use center point of bounding "
                u"rectangle!",
                long(areas[0].getOid()));
            const int32_t* box = first->m_rect.boundary;
            // The sum is made in 64 bits because two coordinates can exceed the 32-bit range:
            // 1500000000 + 1400000000 is 2900000000, above the limit of 2147483647, while the
            // half, 1450000000, fits again.
            poi.m_position.m_x = int32_t((int64_t(box[dbRectangle::minX]) + box[dbRectangle::maxX]) / 2);
            poi.m_position.m_y = int32_t((int64_t(box[dbRectangle::minY]) + box[dbRectangle::maxY]) / 2);
        }
    }
    // Stored before it is registered, since the units hold references and a reference exists only
    // after the insert.
    const dbReference<DbPOI> stored = insert(poi);
    virtualPOIs.push_back(stored);
    RegisterPOIInUnits(stored, units);
    return true;
}

// Tries the area's own relationships and does not go on to the order 8 area. CreateVirtualPOIsOf
// relies on this when it uses the method for its second attempt.
bool POIHandlerFI::CreateVirtualPOIForArea(
    dbReference<DbAreaFeature> area, uint16_t code, UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs)
{
    dbCursor<DbAreaFeature> areas;
    const dbArray<DbRelationshipUsage> usages = areas.at(area)->m_usedInRelationship;
    return CreateVirtualPOIForUsages(usages, code, units, virtualPOIs);
}

bool POIHandlerFI::CreateVirtualPOIForComplex(
    dbReference<DbComplexFeature> complex, uint16_t code, UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs)
{
    dbCursor<DbComplexFeature> complexes;
    const dbArray<DbRelationshipUsage> usages = complexes.at(complex)->m_usedInRelationship;
    return CreateVirtualPOIForUsages(usages, code, units, virtualPOIs);
}

// Unlike CreateVirtualPOIForArea, this one also tries the surrounding order 8 area when the area's
// own relationships give nothing.
void POIHandlerFI::CreateVirtualPOIsOfArea(
    dbReference<DbAreaFeature> area, uint16_t code, UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs)
{
    dbCursor<DbAreaFeature> areas;
    const dbArray<DbRelationshipUsage> usages = areas.at(area)->m_usedInRelationship;
    CreateVirtualPOIsOf(usages, area.getOid(), code, units, virtualPOIs);
}

void POIHandlerFI::CreateVirtualPOIsOfComplex(
    dbReference<DbComplexFeature> complex, uint16_t code, UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs)
{
    dbCursor<DbComplexFeature> complexes;
    const dbArray<DbRelationshipUsage> usages = complexes.at(complex)->m_usedInRelationship;
    CreateVirtualPOIsOf(usages, complex.getOid(), code, units, virtualPOIs);
}

// First tries the feature's own roads under the given code. If that fails, it follows the first
// relationship 1007 to the order 8 area and tries that area's roads. It goes up one step at most,
// as the second attempt uses the methods without a fallback. A failure is logged with the
// feature's number and not returned to the caller.
void POIHandlerFI::CreateVirtualPOIsOf(const dbArray<DbRelationshipUsage>& usages, oid_t featureOid, uint16_t code,
    UnitList& units, std::vector<dbReference<DbPOI>>& virtualPOIs)
{
    const uint32_t kFatalCode = 0x10002000;
    if (CreateVirtualPOIForUsages(usages, code, units, virtualPOIs))
        return;
    // Points into the caller's array, which must stay unchanged until the relationship has been
    // read.
    const DbRelationshipUsage* order8 = nullptr;
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode == 1007) {
            order8 = &usage;
            break;
        }
    }
    if (order8 == nullptr) {
        GetLogger()->PrintW(kFatalCode,
            u"Fatal: virtual POIs are not created. Feature (oid=%ld) does not contains 1011(Navteq) or "
            u"1001(TeleAtlas), nor 1007",
            long(featureOid));
        return;
    }
    dbArray<DbFeaturePart> parts;
    {
        dbCursor<DbRelationship> relationships;
        parts = relationships.at(order8->m_relationship)->m_partList;
    }
    // The order 8 area is read from part 0. An unexpected shape raises the assertion but does not
    // stop the attempt as long as there is a part to look at.
    if (parts.size() != 2 || parts[1].m_featureCategory != 3)
        WK_ASSERTION_FAILED();
    if (parts.empty())
        return;
    // The fallback asks the order-8 area for its road elements with 1001, whatever the caller's code.
    if (parts[0].m_featureCategory == 3) {
        if (!CreateVirtualPOIForArea(parts[0].m_area, 1001, units, virtualPOIs))
            GetLogger()->PrintW(kFatalCode,
                u"Fatal: virtual POIs not created. DbAreaFeature (oid=%ld) does not have relationship 1001 "
                u"(ROAD_ELEMENT_IN_ORDER8_AREA)",
                long(parts[0].m_area.getOid()));
    } else if (parts[0].m_featureCategory == 4) {
        if (!CreateVirtualPOIForComplex(parts[0].m_complex, 1001, units, virtualPOIs))
            GetLogger()->PrintW(kFatalCode,
                u"Fatal: virtual POIs not created. DbComplexFeature (oid=%ld) does not have relationship 1001 "
                u"(ROAD_ELEMENT_IN_ORDER8_AREA)",
                long(parts[0].m_complex.getOid()));
    } else {
        GetLogger()->PrintW(kFatalCode,
            u"Fatal: Order8 Area in relationship (feature id=%ld) is neither Area nor Complex feature",
            long(parts[0].m_featureId));
    }
}

// Empties the lists that RegisterPOIInUnits appends to. That method only adds, so references from
// an earlier import would otherwise stay beside the new ones.
void POIHandlerFI::ClearUnitPOIs()
{
    dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
    if (units.select() == 0)
        return;
    do {
        units->m_pois.clear();
        units.update();
    } while (units.next() != nullptr);
}

// Collects the references first and closes the cursor on return, so the caller can insert and
// update while going through them. withJunctions matters only without a bounding rectangle; with
// one, position alone selects the points.
std::vector<dbReference<DbPointFeature>> POIHandlerFI::SelectPointFeatures(bool withJunctions) const
{
    std::vector<dbReference<DbPointFeature>> selected;
    dbCursor<DbPointFeature> points;
    points.setFields("m_featureClassCode");
    int count = 0;
    if (m_config != nullptr && m_config->m_useBoundingRect) {
        const int32_t* r = m_config->m_boundingRect;
        dbQuery query;
        // The configured values change places on the way into the rectangle: index 3 becomes the
        // second value and index 1 the fourth. A setting of 10, 50, 30, 20 is searched as 10, 20,
        // 30, 50.
        query = "m_rect overlaps", dbRectangle(r[0], r[3], r[2], r[1]);
        count = points.select(query);
    } else {
        count = withJunctions ? points.select() : points.select("m_featureClassCode <> 4120");
    }
    if (count > 0) {
        do
            selected.push_back(points.currentId());
        while (points.next() != nullptr);
    }
    return selected;
}

// Expects a rectangle without extent, where it makes no difference which corner is taken. For one
// with extent the assertion is raised and the corner of smallest x and largest y is returned.
DbCoord POIHandlerFI::PointOf(const dbRectangle& rect)
{
    const int32_t* box = rect.boundary;
    if (box[dbRectangle::minX] != box[dbRectangle::maxX] || box[dbRectangle::minY] != box[dbRectangle::maxY])
        WK_ASSERTION_FAILED();
    return DbCoord { box[dbRectangle::minX], box[dbRectangle::maxY] };
}

// The two vectors belong together by index: the POI at i was made from the point feature at i.
// parentIsFirst tells which part of a relationship 1026 is the parent, and a negative maxChildren
// means no limit. It has to run after the POIs are inserted, because children are found in the
// table by their combined id.
void POIHandlerFI::FinishImport(const std::vector<dbReference<DbPOI>>& parentPOIs,
    const std::vector<dbReference<DbPointFeature>>& parentPointFeatures, bool parentIsFirst, int32_t maxChildren)
{
    GetLogger()->PrintW(kPOIHandlerFIInfoCode, u"Start commit DbPOI before post processing...");
    ProDatabase::GetClusterDatabase().commit();
    GetLogger()->PrintW(kPOIHandlerFIInfoCode, u"Start POI post processing for parent child relationship...");
    DbPOI::CreateCombinedPointFeatureIdIndex();

    WK_ASSERT(parentPOIs.size() == parentPointFeatures.size());
    // The shorter length is used, so vectors of different size are not read past their end.
    const size_t n = std::min(parentPOIs.size(), parentPointFeatures.size());
    int32_t percent = 0;
    dbCursor<DbPointFeature> points;
    dbCursor<DbRelationship> relationships;
    for (size_t i = 0; i < n; i++) {
        // Reports about every tenth: for 2500 parents the step is 250, with 10% at 250 and 90% at
        // 2250. The limit of 1000 keeps short runs quiet and the step above zero.
        if (n > 1000 && i != 0 && i % (n / 10) == 0) {
            percent += 10;
            GetLogger()->Print(kPOIHandlerFIInfoCode, "%i%% (%i of %i) done.", percent, int(i), int(n));
        }
        // A full copy, because the same cursor is moved to the child features inside the loop
        // while the parent's relationships are still being walked.
        const DbPointFeature parent = *points.at(parentPointFeatures[i]);
        std::vector<dbReference<DbPOI>> children;
        for (const DbRelationshipUsage& usage : parent.m_usedInRelationship) {
            if (usage.m_relationshipCode != 1026)
                continue;
            const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
            if (parts.size() != 2 || parts[1].m_featureCategory != 1
                || (parentIsFirst && parts[0].m_featureCategory != 1)) {
                WK_ASSERTION_FAILED();
                continue;
            }
            const DbFeaturePart& parentPart = parentIsFirst ? parts[0] : parts[1];
            const DbFeaturePart& childPart = parentIsFirst ? parts[1] : parts[0];
            // The feature can also be the child in a relationship 1026. Such a usage is passed
            // over, or the POI would receive itself as a child.
            if (parentPart.m_point != parentPointFeatures[i])
                continue;
            FindPOIsOfPointFeature(points.at(childPart.m_point)->m_combinedPointFeatureId, children);
        }
        // With a limit of 100 and 130 children found, the first 100 in the order of the
        // relationships are kept.
        if (maxChildren >= 0 && children.size() > size_t(maxChildren)) {
            GetLogger()->Print(kPOIHandlerFIInfoCode, "Warning: NAVTEQ GDF error - POI (PF %llu) has >100 children!",
                static_cast<unsigned long long>(parent.m_combinedPointFeatureId));
            children.resize(size_t(maxChildren));
        }
        // Also called with an empty list, which removes children the POI held before.
        SetChildren(parentPOIs[i], children);
    }
    ProDatabase::GetClusterDatabase().commit();
    m_statistics.Print();
}

// Fills in what was not known when the virtual POIs were created: type, export zone and country
// from the real POI, and the link to it. The statistics take them here because the type is set
// only now.
void POIHandlerFI::CompleteVirtualPOIs(
    const std::vector<dbReference<DbPOI>>& virtualPOIs, const DbPOI& real, dbReference<DbPOI> realRef)
{
    dbCursor<DbPOI> records(dbCursorForUpdate);
    for (const dbReference<DbPOI>& reference : virtualPOIs) {
        DbPOI* record = records.at(reference);
        record->m_type = real.m_type;
        record->m_exportZone = real.m_exportZone;
        record->m_countryCode = real.m_countryCode;
        record->m_targetPOI = realRef;
        records.update();
        m_statistics.Add(*record);
    }
}

// Stores one virtual POI for each type from index first onwards: types 5, 7, 9 with first 1 give
// one for 7 and one for 9. If first is not below the number of types, nothing is stored. The
// copies take areas, position, service hours, zone and country from the real POI and point back to
// it.
void POIHandlerFI::StoreVirtualTypes(
    dbReference<DbPOI> real, const std::vector<int32_t>& types, size_t first, const UnitList& units)
{
    DbPOI record;
    {
        dbCursor<DbPOI> pois;
        // Copied out so that the reading cursor is closed before the inserts below begin.
        record = *pois.at(real);
    }
    for (size_t i = first; i < types.size(); i++) {
        DbPOI copy(static_cast<uint16_t>(types[i]), record.m_exportZone);
        copy.m_virtual = true;
        copy.m_administratives = record.m_administratives;
        copy.m_position = record.m_position;
        copy.m_is24HourService = record.m_is24HourService;
        copy.m_countryCode = record.m_countryCode;
        copy.m_targetPOI = real;
        // The copies are marked virtual, so no postal code is compared and each goes to all the
        // given units.
        RegisterPOIInUnits(insert(copy), units);
    }
}

// Extensions are shared by their m_id: the first one with an id is stored, and later POIs with
// that id refer to it. The values of a later extension with the same id are not written.
void POIHandlerFI::AttachFuelExtension(dbReference<DbPOI> poi, const DbPOIExtensionPetrolStation& extension)
{
    dbReference<DbPOIExtensionPetrolStation> shared;
    {
        dbQuery query;
        query = "m_id=", extension.m_id;
        dbCursor<DbPOIExtensionPetrolStation> extensions;
        const int count = extensions.select(query);
        if (count > 1)
            WK_ASSERTION_FAILED();
        shared = count > 0 ? extensions.currentId() : insert(extension);
    }
    dbCursor<DbPOI> pois(dbCursorForUpdate);
    pois.at(poi)->m_petrolStationExtension = shared;
    pois.update();
}

// Replaces the list of children and does not add to it, so a repeated call leaves the last list
// given. The parent's record is written once, after the whole list is in place.
void POIHandlerFI::SetChildren(dbReference<DbPOI> parent, const std::vector<dbReference<DbPOI>>& children)
{
    dbCursor<DbPOI> pois(dbCursorForUpdate);
    DbPOI* record = pois.at(parent);
    record->m_childrenPOI.clear();
    for (const dbReference<DbPOI>& child : children)
        record->m_childrenPOI.append(child);
    pois.update();
}

// The name is held once for the whole process, not per handler. It takes effect in the next sort,
// and an empty text switches the preference off.
void POIHandlerFI::SetPreferredAdministrativeName(const ZtString& name)
{
    PreferredAdministrativeName() = name;
}

const ZtString& POIHandlerFI::GetPreferredAdministrativeName()
{
    return PreferredAdministrativeName();
}

// The second counter is a part of the first: points without an edge count in both, so the share of
// points without a road can be read from the two numbers.
void POIHandlerFI::CountMultinetPointFeature(bool edgeFound)
{
    m_statistics.m_pointFeaturesUsed++;
    if (!edgeFound)
        m_statistics.m_pointFeaturesWithoutEdge++;
}
