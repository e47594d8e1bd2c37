// The inner loop of the geocoding hierarchy pass (GeocodingHandlerFI): per routing edge the road
// elements of its line features, its exit number, house numbers and road name, and the streets of the
// smallest units it lies in.
#include "Projects/QVXCreator/Import/GeocodingFI/GeocodingHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/HouseNumberHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/JoinWithBlank.h"
#include "Projects/QVXCreator/Import/GeocodingFI/LineFeatureIds.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/RoadElemGeocodingInfoFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/SignPostHandlerFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const char* const kGeocodingEdgesFISource = "GeocodingHandlerFI";
// Sorted line ids at most this far apart are read in one span of rows: a row between them that the
// walk does not take costs about as much as one it takes.
const oid_t kLineSpanGap = 64;

bool IsEmpty(const dbRectangle& rect)
{
    return rect == dbRectangle();
}

// Grows target by source; an all-zero target takes source.
void Unite(dbRectangle& target, const dbRectangle& source)
{
    if (IsEmpty(target)) {
        target = source;
        return;
    }
    target.boundary[0] = std::min(target.boundary[0], source.boundary[0]);
    target.boundary[1] = std::min(target.boundary[1], source.boundary[1]);
    target.boundary[2] = std::max(target.boundary[2], source.boundary[2]);
    target.boundary[3] = std::max(target.boundary[3], source.boundary[3]);
}

// The country id of a unit; false when its areas lead to no country code.
bool CountryIdOfUnit(const DbSmallestUnit& unit, uint8_t& id)
{
    id = 0;
    const dbReference<DbCountryCode> code
        = DbAdministrative::GetCountryCodeRecord(DbAdministrative::GetCountryLevel(unit.m_administrative));
    if (code.isNull())
        return false;
    dbCursor<DbCountryCode> codes;
    id = codes.at(code)->m_id;
    return true;
}

} // namespace

struct GeocodingHandlerFI::PreparedLine {
    uint64_t combinedId = 0;
    bool reversed = false; // the line runs against the routing edge
    oid_t oid = 0; // of the first line feature with the combined id, 0 for none: the order of the reads
    int ids = 0; // line features with the combined id (LineFeatureIds)
    bool noProxy = false; // the factory's proxy is of another kind (reported)
    int found = 0; // line features with the combined id
    bool present = false; // the proxy stood on a line feature
    bool maySign = false;
    bool exitFound = false;
    bool subPostalCodes = false;
    bool rangesUsable = false;
    GDFName exitNumber;
    dbRectangle rect;
    std::optional<RoadElemGeocodingInfoFI> element;
    WkArrayExtL<DbHouseNumberRange> ranges;
};

struct GeocodingHandlerFI::WalkedEdges {
    struct Edge {
        uint32_t firstGuidance = 0; // in guidance
        uint32_t guidanceCount = 0;
        uint32_t country = 0; // in countries
        bool ferry = false;
    };
    struct Lines {
        uint32_t first = 0; // in entries
        uint32_t count = 0;
    };
    RisingIdMap<Edge> edges;
    GrowingList<oid_t> guidance;
    RisingIdMap<Lines> guidanceLines;
    GrowingList<DbGuidanceLineFeature> entries;
    // The country codes met, few; an edge's code is most often the one before.
    std::vector<std::u16string> countries;
    uint32_t lastCountry = 0;

    WalkedEdges()
    {
        {
            dbCursor<DbRoutingEdge> cursor;
            cursor.setFields("m_guidanceEdges,m_isoCountryCode,m_ferry");
            for (const DbRoutingEdge* edge = cursor.select() ? cursor.get() : nullptr; edge != nullptr;
                 edge = cursor.next()) {
                Edge info;
                info.firstGuidance = static_cast<uint32_t>(guidance.size());
                info.guidanceCount = static_cast<uint32_t>(edge->m_guidanceEdges.size());
                for (const dbReference<DbGuidanceEdge>& guidanceEdge : edge->m_guidanceEdges)
                    guidance.push_back(guidanceEdge.getOid());
                info.country = Country(edge->m_isoCountryCode != nullptr ? edge->m_isoCountryCode : u"");
                info.ferry = edge->m_ferry;
                edges.Add(cursor.currentOid(), info);
            }
        }
        dbCursor<DbGuidanceEdge> cursor;
        cursor.setFields("m_lineFeatureList");
        for (const DbGuidanceEdge* edge = cursor.select() ? cursor.get() : nullptr; edge != nullptr;
             edge = cursor.next()) {
            const dbArray<DbGuidanceLineFeature>& lines = edge->m_lineFeatureList;
            guidanceLines.Add(cursor.currentOid(),
                Lines { static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(lines.size()) });
            entries.append(lines.begin(), lines.end());
        }
    }

    uint32_t Country(std::u16string_view code)
    {
        if (lastCountry < countries.size() && countries[lastCountry] == code)
            return lastCountry;
        size_t c = 0;
        while (c < countries.size() && countries[c] != code)
            c++;
        if (c == countries.size())
            countries.emplace_back(code);
        lastCountry = static_cast<uint32_t>(c);
        return lastCountry;
    }
};

void GeocodingHandlerFI::WalkedEdgesDeleter::operator()(WalkedEdges* edges) const
{
    delete edges;
}

struct GeocodingHandlerFI::WalkedUnits {
    struct Unit {
        DbSmallestUnit record; // the walked fields alone
        bool changed = false;
    };
    std::unordered_map<oid_t, Unit> units;
    dbCursor<DbSmallestUnit> reader;
    // The streets of each unit by the text and language of their names, the first listed of each
    // (FindStreet's answer), read at the unit's first name that the pass has not met in it:
    // FindStreet read every street of the unit and its name again for each new one (the geocoding
    // import at 10^5 road elements, callgrind: FindStreet 64 M instructions for 5,040 streets).
    using StreetKey = std::pair<std::u16string, uint8_t>;
    std::unordered_map<oid_t, std::map<StreetKey, oid_t>> streetsByName;
    dbCursor<DbStreet> streetReader;
    dbCursor<DbString> nameReader;

    WalkedUnits()
    {
        reader.setFields("m_administrative,m_streets,m_referencedClusters,m_boundingRect");
        streetReader.setFields("m_name");
        nameReader.setFields("m_text,m_languageCode");
    }

    // A null reference raises dbException, as its read does.
    Unit& Of(dbReference<DbSmallestUnit> unit)
    {
        const auto known = units.find(unit.getOid());
        if (known != units.end())
            return known->second;
        const DbSmallestUnit* read = reader.at(unit);
        Unit& walked = units[unit.getOid()];
        walked.record.m_administrative = read->m_administrative;
        walked.record.m_streets = read->m_streets;
        walked.record.m_referencedClusters = read->m_referencedClusters;
        walked.record.m_boundingRect = read->m_boundingRect;
        return walked;
    }

    // DbSmallestUnit::GetOrCreateStreet on unit, the walked record of self, but a street made gets
    // its id alone.
    bool GetOrCreateStreet(DbSmallestUnit& unit, dbReference<DbSmallestUnit> self, dbReference<DbString> name,
        dbReference<DbStreet>& street)
    {
        const DbString* wanted = nameReader.at(name);
        StreetKey key(DbTextOf(wanted->m_text), wanted->m_languageCode);
        auto streets = streetsByName.find(self.getOid());
        if (streets == streetsByName.end()) {
            streets = streetsByName.emplace(self.getOid(), std::map<StreetKey, oid_t>()).first;
            for (const dbReference<DbStreet>& listed : unit.m_streets) {
                const DbString* listedName = nameReader.at(streetReader.at(listed)->m_name);
                streets->second.emplace(
                    StreetKey(DbTextOf(listedName->m_text), listedName->m_languageCode), listed.getOid());
            }
        }
        const auto found = streets->second.find(key);
        if (found != streets->second.end()) {
            street = dbReference<DbStreet>(found->second);
            return true;
        }
        // Its row is inserted by WriteStreetEdges, with its edges (PendingStreetEdges::made).
        street = reserveReference<DbStreet>();
        unit.m_streets.append(street);
        streets->second.emplace(std::move(key), street.getOid());
        return false;
    }
};

void GeocodingHandlerFI::WalkedUnitsDeleter::operator()(WalkedUnits* units) const
{
    delete units;
}

void GeocodingHandlerFI::ProcessRoutingClusters(const std::vector<ClusterEdges>& clusters)
{
    std::vector<dbReference<DbRoutingEdge>> edges;
    for (const ClusterEdges& cluster : clusters)
        edges.insert(edges.end(), cluster.edges.begin(), cluster.edges.end());
    const size_t edgeCount = edges.size();
    if (!m_walkedEdges)
        m_walkedEdges.reset(new WalkedEdges());
    WalkedEdges& walked = *m_walkedEdges;
    if (!m_edgeGuidance) {
        m_edgeGuidance.reset(new dbCursor<DbRoutingEdge>());
        m_edgeGuidance->setFields("m_guidanceEdges,m_isoCountryCode,m_ferry");
    }
    if (!m_guidanceLines) {
        m_guidanceLines.reset(new dbCursor<DbGuidanceEdge>());
        m_guidanceLines->setFields("m_lineFeatureList");
    }
    // The guidance edges of each routing edge and the line features of each guidance edge, taken
    // in the order of their ids from those read when the pass began; a record that was not there
    // then is read by id (a reference the table does not hold raises).
    std::vector<std::pair<oid_t, uint32_t>> order(edgeCount);
    for (size_t i = 0; i < edgeCount; i++)
        order[i] = { edges[i].getOid(), static_cast<uint32_t>(i) };
    std::sort(order.begin(), order.end());
    struct Span {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    std::vector<Span> edgeGuidance(edgeCount); // in guidance
    std::vector<oid_t> guidance;
    // The other fields that the walk reads.
    struct EdgeFields {
        uint32_t country = 0; // in walked.countries
        bool ferry = false;
    };
    std::vector<EdgeFields> edgeFields(edgeCount);
    for (const auto& edge : order) {
        edgeGuidance[edge.second].first = static_cast<uint32_t>(guidance.size());
        if (const WalkedEdges::Edge* known = walked.edges.Find(edge.first)) {
            edgeGuidance[edge.second].count = known->guidanceCount;
            const oid_t* own = walked.guidance.data() + known->firstGuidance;
            guidance.insert(guidance.end(), own, own + known->guidanceCount);
            edgeFields[edge.second] = { known->country, known->ferry };
            continue;
        }
        const DbRoutingEdge* record = m_edgeGuidance->at(dbReference<DbRoutingEdge>(edge.first));
        const dbArray<dbReference<DbGuidanceEdge>>& own = record->m_guidanceEdges;
        edgeGuidance[edge.second].count = static_cast<uint32_t>(own.size());
        for (const dbReference<DbGuidanceEdge>& guidanceEdge : own)
            guidance.push_back(guidanceEdge.getOid());
        edgeFields[edge.second]
            = { walked.Country(record->m_isoCountryCode != nullptr ? record->m_isoCountryCode : u""), record->m_ferry };
    }
    const std::vector<std::u16string>& countries = walked.countries;
    order.resize(guidance.size());
    for (size_t g = 0; g < guidance.size(); g++)
        order[g] = { guidance[g], static_cast<uint32_t>(g) };
    std::sort(order.begin(), order.end());
    std::vector<Span> guidanceLines(guidance.size()); // in entries
    std::vector<DbGuidanceLineFeature> entries;
    for (size_t k = 0; k < order.size(); k++) {
        if (k == 0 || order[k].first != order[k - 1].first) {
            if (const WalkedEdges::Lines* known = walked.guidanceLines.Find(order[k].first)) {
                guidanceLines[order[k].second] = { static_cast<uint32_t>(entries.size()), known->count };
                const DbGuidanceLineFeature* own = walked.entries.data() + known->first;
                entries.insert(entries.end(), own, own + known->count);
                continue;
            }
            const dbArray<DbGuidanceLineFeature> lineFeatures
                = m_guidanceLines->at(dbReference<DbGuidanceEdge>(order[k].first))->m_lineFeatureList;
            guidanceLines[order[k].second]
                = { static_cast<uint32_t>(entries.size()), static_cast<uint32_t>(lineFeatures.size()) };
            entries.insert(entries.end(), lineFeatures.begin(), lineFeatures.end());
        } else {
            guidanceLines[order[k].second] = guidanceLines[order[k - 1].second];
        }
    }

    // The entries of each edge in the order of the walk: its guidance edges, their line features.
    std::vector<size_t> firstLine(edgeCount + 1, 0);
    size_t lineCount = 0;
    for (size_t i = 0; i < edgeCount; i++) {
        firstLine[i] = lineCount;
        for (uint32_t g = edgeGuidance[i].first; g < edgeGuidance[i].first + edgeGuidance[i].count; g++)
            lineCount += guidanceLines[g].count;
    }
    firstLine[edgeCount] = lineCount;
    std::vector<PreparedLine> lines(lineCount);
    size_t next = 0;
    for (size_t i = 0; i < edgeCount; i++) {
        for (uint32_t g = edgeGuidance[i].first; g < edgeGuidance[i].first + edgeGuidance[i].count; g++) {
            for (uint32_t e = guidanceLines[g].first; e < guidanceLines[g].first + guidanceLines[g].count;
                 e++, next++) {
                lines[next].combinedId = entries[e].m_combinedID;
                lines[next].reversed = !entries[e].m_fromToEqualsAB;
            }
        }
    }
    PrepareLines(lines);

    // The walk takes the fields read above and writes the two it sets without reading the rows
    // again: read whole in the order of the walk, every row was a search of the table. The road
    // name is new and so the row always changes: it is not compared with the cached row (the stage
    // 9.044 -> 8.932 G instructions at 10^5, callgrind).
    dbTable& table = tableOf<DbRoutingEdge>();
    // The clusters that the routing stage left to the walk are written with the two fields: one
    // rewrite of each edge's row instead of two.
    EdgeMemberships* kept = EdgeMemberships::OfClusterDatabase();
    const dbProjection& written = table.projection("m_houseNumbers,m_roadName");
    const dbProjection& writtenWithCluster = table.projection("m_houseNumbers,m_roadName,m_cluster");
    const dbProjection& clusterOnly = table.projection("m_cluster");
    // Nothing of the walk reads the road names: they are written many to a statement (the stage at
    // 10^5 8,379 -> 8,339 M instructions, callgrind; the road name writes 557 -> 507 M). The routing
    // edges' two fields are not: a run of rising ids written as one statement of many rows
    // (UPDATE ... FROM VALUES, their house numbers bound from buffers of each row) took 1,203 M
    // instead of 999 M, the runs some 22 edges long; written in the order of their ids below, in
    // statements of 256 rows, the updates took 1.22 s instead of 1.06 s at 10^6 (bench/region_compile).
    dbInsertBatch<DbRoadName> roadNames;
    // The edges' rows are written after the walk, in the order of their ids: the walk goes cluster
    // by cluster, and the edges of a cluster lie apart in the table (three in four more than 20
    // ids after the one before at 10^6 road elements), so that nearly every row written in the
    // walk's order was a page of the table read and written again once SQLite's cache no longer
    // held the table. Ordered, the rows of a page follow each other (bench/region_compile at 10^6:
    // the updates 1.45 -> 1.14 s). Gathered over eight batches instead of one, they took 1.02 s,
    // but the stage 0.5 s more for the house numbers kept that long, and 54 MiB more of peak. At
    // 10^7 the updates read pages of the table all the same, eight batches or one (359,744 and
    // 389,016 pages of 8 KiB): the rows grow, the table doubles, and SQLite splits its leaves.
    struct EdgeWrite {
        oid_t oid = 0;
        const dbProjection* fields = nullptr;
        dbReference<DbRoadName> roadName;
        dbReference<DbRoutingCluster> cluster;
        uint32_t firstRange = 0; // in ranges
        uint32_t rangeCount = 0;
        bool withCluster = false;
    };
    std::vector<EdgeWrite> writes;
    writes.reserve(edgeCount);
    std::vector<DbHouseNumberRange> ranges;
    DbRoutingEdge record;
    size_t i = 0;
    for (const ClusterEdges& cluster : clusters) {
        m_currentRoutingCluster = cluster.cluster;
        for (size_t end = i + cluster.edges.size(); i < end; i++) {
            const EdgeFields& fields = edgeFields[i];
            record.m_isoCountryCode = countries[fields.country].c_str();
            record.m_ferry = fields.ferry;
            record.m_guidanceEdges.clear();
            for (uint32_t g = edgeGuidance[i].first; g < edgeGuidance[i].first + edgeGuidance[i].count; g++)
                record.m_guidanceEdges.append(dbReference<DbGuidanceEdge>(guidance[g]));
            const oid_t oid = edges[i].getOid();
            oid_t own = 0;
            const bool withCluster = kept != nullptr && kept->Find(oid, own);
            record.m_cluster = dbReference<DbRoutingCluster>(own);
            EdgeWrite write;
            write.oid = oid;
            write.cluster = record.m_cluster;
            write.withCluster = withCluster;
            if (GeocodeRoutingEdge(
                    record, edges[i], lines.data() + firstLine[i], firstLine[i + 1] - firstLine[i], &roadNames)) {
                write.fields = withCluster ? &writtenWithCluster : &written;
                write.roadName = record.m_roadName;
                write.firstRange = static_cast<uint32_t>(ranges.size());
                write.rangeCount = static_cast<uint32_t>(record.m_houseNumbers.size());
                ranges.insert(ranges.end(), record.m_houseNumbers.begin(), record.m_houseNumbers.end());
            } else if (withCluster) {
                write.fields = &clusterOnly;
            }
            // An edge with a kept cluster is always written (its cluster at least).
            if (write.fields != nullptr)
                writes.push_back(write);
        }
    }
    std::sort(writes.begin(), writes.end(), [](const EdgeWrite& a, const EdgeWrite& b) { return a.oid < b.oid; });
    for (const EdgeWrite& write : writes) {
        record.m_roadName = write.roadName;
        record.m_cluster = write.cluster;
        record.m_houseNumbers.assign(ranges.data() + write.firstRange, write.rangeCount);
        table.update(write.oid, &record, *write.fields, false);
        if (write.withCluster)
            kept->Written(write.oid);
    }
    roadNames.flush();
    m_supplierEdge.reset();
}

void GeocodingHandlerFI::PrepareLines(std::vector<PreparedLine>& lines)
{
    std::vector<std::pair<oid_t, uint32_t>> order(lines.size());
    for (size_t i = 0; i < lines.size(); i++) {
        oid_t first = 0;
        lines[i].ids = GetLineFeatureIds().Find(lines[i].combinedId, first);
        if (lines[i].ids > 0)
            lines[i].oid = first;
        order[i] = { lines[i].oid, static_cast<uint32_t>(i) };
    }
    std::sort(order.begin(), order.end());
    FeatureProxyFD<DbLineFeature>* line = LineProxy();
    // The lines of a run of near ids are read with one walk of their rows (selectSpan), which reads
    // the walked fields alone: read by id, each row came whole through the read ahead and was
    // decoded from there (the stage at 10^5 9,028 -> 8,657 M instructions, callgrind; the line
    // reads 1,429 -> 1,045 M).
    size_t spanEnd = 0; // in order: the lines of the span that the cursor walks end here
    for (size_t k = 0; k < order.size(); k++) {
        PreparedLine& prepared = lines[order[k].second];
        const oid_t oid = prepared.oid;
        bool positioned = false;
        if (line != nullptr && oid != 0) {
            if (k >= spanEnd) {
                spanEnd = k + 1;
                while (spanEnd < order.size() && order[spanEnd].first - order[spanEnd - 1].first <= kLineSpanGap)
                    spanEnd++;
                line->m_cursor.selectSpan(oid, order[spanEnd - 1].first);
            }
            dbCursor<DbLineFeature>& cursor = line->m_cursor;
            while (cursor.currentOid() != 0 && cursor.currentOid() < oid && cursor.next() != nullptr) { }
            positioned = cursor.currentOid() == oid;
        }
        PrepareLine(prepared, positioned);
        if (positioned && line->m_cursor.currentOid() != oid)
            spanEnd = k + 1; // the proxy moved its cursor: the rest of the span is read again
    }
}

FeatureProxyFD<DbLineFeature>* GeocodingHandlerFI::LineProxy()
{
    if (!m_lineProxy || m_lineProxyFactory != m_proxyFactory) {
        m_lineProxy.reset(m_proxyFactory->CreateLineFeatureProxy());
        m_lineProxyFactory = m_proxyFactory;
        m_lineFeatureProxy = dynamic_cast<FeatureProxyFD<DbLineFeature>*>(m_lineProxy.get());
        const char* fields = GetWalkedLineFields();
        if (m_lineFeatureProxy != nullptr && fields != nullptr)
            m_lineFeatureProxy->m_cursor.setFields(fields);
    }
    return m_lineFeatureProxy;
}

void GeocodingHandlerFI::PrepareLine(PreparedLine& prepared, bool positioned)
{
    FeatureProxyFD<DbLineFeature>* line = LineProxy();
    LineFeatureProxyFI* proxy = m_lineProxy.get();
    if (line == nullptr) {
        AssertionFailed(kGeocodingEdgesFISource, 340);
        prepared.noProxy = true;
        return;
    }
    line->Reset();
    if (positioned) {
        // As MoveToLineFeature: the first of several is reported and taken.
        if (prepared.ids != 1)
            AssertionFailed(kGeocodingEdgesFISource, 343);
        prepared.found = prepared.ids;
    } else {
        prepared.found = MoveToLineFeature(*line, prepared.combinedId, prepared.ids, prepared.oid);
    }
    if (line->m_cursor.get() == nullptr)
        return;
    prepared.present = true;
    prepared.maySign = m_signPostHandler != nullptr && m_signPostHandler->MayHoldSigns(*line->m_cursor);
    prepared.exitFound = proxy->GetExitNumber(prepared.exitNumber);
    prepared.rect = line->m_cursor->m_rect;
    prepared.element.emplace(*line, false);
    prepared.subPostalCodes = proxy->HasSubPostalCodes();
    prepared.rangesUsable = m_houseNumberHandler->CreateHouseNumberRanges(*line, prepared.reversed, prepared.ranges);
}

void GeocodingHandlerFI::GeocodeRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge)
{
    if (!m_guidanceLines) {
        m_guidanceLines.reset(new dbCursor<DbGuidanceEdge>());
        m_guidanceLines->setFields("m_lineFeatureList");
    }
    std::vector<PreparedLine> lines;
    const dbArray<dbReference<DbGuidanceEdge>> guidance = routingEdge->m_guidanceEdges;
    std::vector<DbGuidanceLineFeature> entries;
    for (const dbReference<DbGuidanceEdge>& guidanceEdge : guidance) {
        const dbArray<DbGuidanceLineFeature> lineFeatures = m_guidanceLines->at(guidanceEdge)->m_lineFeatureList;
        entries.insert(entries.end(), lineFeatures.begin(), lineFeatures.end());
    }
    lines.resize(entries.size());
    for (size_t i = 0; i < entries.size(); i++) {
        lines[i].combinedId = entries[i].m_combinedID;
        lines[i].reversed = !entries[i].m_fromToEqualsAB;
    }
    PrepareLines(lines);
    if (GeocodeRoutingEdge(*routingEdge, routingEdge.currentId(), lines.data(), lines.size()))
        routingEdge.update();
    m_supplierEdge.reset();
}

bool GeocodingHandlerFI::GeocodeRoutingEdge(DbRoutingEdge& routingEdge, dbReference<DbRoutingEdge> edge,
    PreparedLine* lines, size_t count, dbInsertBatch<DbRoadName>* roadNames)
{
    // The elements of the lines, which the walk changes (their language) and drops afterwards; the
    // list's room is kept from edge to edge.
    std::vector<RoadElemGeocodingInfoFI*>& roadElements = m_edgeElements;
    roadElements.clear();
    // The last element that differs from the one before it collects the edge's streets and units
    // and gives its road name, in place: a copy of it copied all its lists for every edge. The
    // fields that its assignment leaves out (the units without a street, the language) are still
    // unset in an element made from a line, and the walk compares no field that it sets.
    RoadElemGeocodingInfoFI* current = nullptr;
    // The house numbers of the edge gather in the ranges of its first line that has usable ones:
    // most edges have one such line, whose ranges were copied into an array of the edge before
    // (the geocoding import at 10^5 road elements, callgrind: 5,411 -> 5,390 M instructions).
    WkArrayExtL<DbHouseNumberRange>* houseNumbers = nullptr;
    const GDFName* exitNumber = nullptr; // of the first line that has one
    dbRectangle edgeRect;
    bool lineMet = false;

    const uint8_t edgeCountry = DbTextLength(routingEdge.m_isoCountryCode) == 0 ? 0
        : m_nameWriter != nullptr ? m_nameWriter->GetCountryId(routingEdge.m_isoCountryCode)
                                  : routingEdge.GetCountryCodeId();
    // Whether the signpost pass is to walk the edge (see m_signEdges).
    bool walk = m_signPostHandler == nullptr || (edgeCountry == 0 && DbTextLength(routingEdge.m_isoCountryCode) != 0);
    for (size_t i = 0; i < count; i++) {
        PreparedLine& line = lines[i];
        if (line.noProxy) {
            walk = true;
            continue;
        }
        if (line.found != 1)
            walk = true;
        if (!line.present)
            continue;
        lineMet = true;
        if (!walk && line.maySign)
            walk = true;
        if (exitNumber == nullptr && line.exitFound)
            exitNumber = &line.exitNumber;
        Unite(edgeRect, line.rect);
        RoadElemGeocodingInfoFI& element = *line.element;
        if (line.subPostalCodes)
            m_administrativeHandler->MarkCountryWithSubPostalCodes(edgeCountry);
        if (line.rangesUsable && houseNumbers == nullptr) {
            houseNumbers = &line.ranges;
        } else if (line.rangesUsable) {
            for (int32_t r = 0; r < line.ranges.GetSize(); r++)
                houseNumbers->Emplace(line.ranges[r]);
        }
        if (current == nullptr || !element.IsEqual(*current)) {
            roadElements.push_back(&element);
            current = &element;
        }
        // Given back while its memory is at hand: freeing the lines of all the clusters at the end
        // took as long as making them.
        if (&line.ranges != houseNumbers) {
            line.ranges.RemoveAll();
            line.ranges.FreeExtra();
        }
    }
    if (walk || !lineMet)
        m_signEdges.insert(edge.getOid());
    if (!lineMet)
        return false;

    WkArrayExtL<DbHouseNumberRange> none;
    WkArrayExtL<DbHouseNumberRange>& ranges = houseNumbers != nullptr ? *houseNumbers : none;
    m_houseNumberHandler->MergeHouseNumberRanges(ranges);
    if (!m_houseNumberHandler->CheckHouseNumberRanges(ranges)) {
        GetLogger()->Print(0x10000080, "Strange house numbers in routing edge: id(%i), lineFeatures(%s)",
            static_cast<int>(edge.getOid()), GetLineFeatureIdText(routingEdge).ToLatin1().GetConstData());
    }
    // In one piece into the buffer of the edge before: the ranges appended one by one after the
    // buffer was given back grew it again at every edge (bench/region_compile at 10^5, callgrind:
    // GeocodeRoutingEdge 1,057 -> 1,015 M instructions).
    routingEdge.m_houseNumbers.assign(ranges.GetData(), static_cast<size_t>(ranges.GetSize()));
    ranges.RemoveAll();
    ranges.FreeExtra();
    if (exitNumber != nullptr)
        current->m_exitNumber = *exitNumber;
    if (!routingEdge.m_ferry)
        CreateStreets(roadElements, edge, edgeRect, *current);
    routingEdge.m_roadName = m_nameWriter->WriteRoadName(*current, roadNames);
    for (size_t i = 0; i < count; i++)
        lines[i].element.reset();
    return true;
}

void GeocodingHandlerFI::CreateStreets(const std::vector<RoadElemGeocodingInfoFI*>& roadElements,
    dbReference<DbRoutingEdge> edge, const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector)
{
    dbArray<dbReference<DbSmallestUnit>>& doneUnits = m_edgeUnits;
    doneUnits.resize(0);
    for (RoadElemGeocodingInfoFI* roadElement : roadElements) {
        RoadElemGeocodingInfoFI& element = *roadElement;
        m_smallestUnitPathCount += element.m_smallestUnitPaths.GetSize();
        if (element.m_supplierUnits != 0) {
            // The family's way takes a cursor on the edge, read for it alone.
            if (!m_supplierEdge)
                m_supplierEdge.reset(new dbCursor<DbRoutingEdge>(dbCursorForUpdate));
            if (m_supplierEdge->currentOid() != edge.getOid())
                m_supplierEdge->at(edge);
            CreateStreetsForSupplierSmallestUnits(element, *m_supplierEdge, edgeRect, collector, doneUnits);
        } else {
            CreateStreetsForSmallestUnitPaths(element, edge, edgeRect, collector, doneUnits);
        }
    }
}

void GeocodingHandlerFI::CreateStreetsForSmallestUnitPaths(RoadElemGeocodingInfoFI& roadElement,
    dbReference<DbRoutingEdge> edge, const dbRectangle& edgeRect, RoadElemGeocodingInfoFI& collector,
    dbArray<dbReference<DbSmallestUnit>>& doneUnits)
{
    for (int32_t i = 0; i < roadElement.m_smallestUnitPaths.GetSize(); i++) {
        dbReference<DbSmallestUnit> unit;
        m_administrativeHandler->GetSmallestUnit(unit, roadElement.m_smallestUnitPaths[i]);
        if (dbArrayIndexOf(doneUnits, unit) >= 0)
            continue;
        doneUnits.append(unit);
        if (!unit.isNull())
            CreateStreetsInSmallestUnit(edge, edgeRect, roadElement, collector, unit);
    }
}

void GeocodingHandlerFI::CreateStreetsInSmallestUnit(dbCursor<DbRoutingEdge>& routingEdge, const dbRectangle& edgeRect,
    RoadElemGeocodingInfoFI& roadElement, RoadElemGeocodingInfoFI& collector, dbReference<DbSmallestUnit> smallestUnit)
{
    CreateStreetsInSmallestUnit(routingEdge.currentId(), edgeRect, roadElement, collector, smallestUnit);
}

void GeocodingHandlerFI::CreateStreetsInSmallestUnit(dbReference<DbRoutingEdge> edge, const dbRectangle& edgeRect,
    RoadElemGeocodingInfoFI& roadElement, RoadElemGeocodingInfoFI& collector, dbReference<DbSmallestUnit> smallestUnit)
{
    if (!m_walkedUnits)
        m_walkedUnits.reset(new WalkedUnits());
    WalkedUnits::Unit& walked = m_walkedUnits->Of(smallestUnit);
    DbSmallestUnit* unit = &walked.record;
    // A unit's areas, and so its country and language, stay as they were made; a unit meets many
    // edges, and its areas are walked up to the country once.
    UnitFacts facts;
    const auto known = m_unitFacts.find(smallestUnit.getOid());
    if (known != m_unitFacts.end()) {
        facts = known->second;
    } else {
        const bool hasCountry = CountryIdOfUnit(*unit, facts.countryId);
        facts.language = DbSmallestUnit::GetPreferredLanguage(smallestUnit);
        // A unit without a country is asked again, with its assertions, as at every edge before.
        if (hasCountry)
            m_unitFacts.emplace(smallestUnit.getOid(), facts);
    }
    const uint8_t countryId = facts.countryId;
    const uint8_t language = facts.language;
    const RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(countryId);
    roadElement.m_language = language;
    collector.m_language = language;
    if (m_permanentStore == nullptr)
        AssertionFailed(kGeocodingEdgesFISource, 537);
    else if (m_permanentStore->GetCountryAgent() == nullptr)
        AssertionFailed(kGeocodingEdgesFISource, 538);

    bool unitChanged = false;
    auto addStreet = [&](const GDFName& name) {
        uint8_t flag = 0;
        const dbReference<DbString> string = m_nameWriter->WriteName(name, countryId, flag);
        dbReference<DbStreet> street;
        if (!AddStreetEdge(*unit, smallestUnit, string, edge, street, unitChanged))
            m_streetCount++;
        collector.AddStreet(street);
        m_edgeCount++;
    };
    for (int32_t i = 0; i < roadElement.m_officialNames.GetSize(); i++)
        addStreet(roadElement.m_officialNames[i]);
    for (int32_t i = 0; i < roadElement.m_alternateNames.GetSize(); i++)
        addStreet(roadElement.m_alternateNames[i]);
    if (settings != nullptr && settings->UsesRouteNumbersAsStreetNames()) {
        for (int32_t i = 0; i < roadElement.m_routeNumberInfos.GetSize(); i++) {
            const RouteNumberInfo& routeNumber = roadElement.m_routeNumberInfos[i];
            const GDFName& number = routeNumber.m_name;
            addStreet(GDFName(JoinWithBlank(number.GetText(), routeNumber.m_additionalName.GetText()),
                number.GetLanguageCode(), number.GetTransliteration(), number.GetPhoneme(), number.GetPhonemeLanguage(),
                number.GetKind()));
        }
    }
    if (collector.m_streets.GetSize() == 0)
        collector.m_unitsWithoutStreet.Add(smallestUnit);
    if (unit->AddReferencedCluster(m_currentRoutingCluster))
        unitChanged = true;
    const dbRectangle before = unit->m_boundingRect;
    Unite(unit->m_boundingRect, edgeRect);
    if (unitChanged || !(unit->m_boundingRect == before))
        walked.changed = true;
}

void GeocodingHandlerFI::WriteWalkedUnits()
{
    if (!m_walkedUnits)
        return;
    std::vector<std::pair<oid_t, const DbSmallestUnit*>> written;
    written.reserve(m_walkedUnits->units.size());
    for (const auto& entry : m_walkedUnits->units) {
        if (entry.second.changed)
            written.emplace_back(entry.first, &entry.second.record);
    }
    std::sort(written.begin(), written.end());
    if (!written.empty()) {
        dbTable& table = tableOf<DbSmallestUnit>();
        const dbProjection& fields = table.projection("m_streets,m_referencedClusters,m_boundingRect");
        for (const auto& unit : written)
            table.update(unit.first, unit.second, fields);
    }
    m_walkedUnits.reset();
}

bool GeocodingHandlerFI::AddStreetEdge(DbSmallestUnit& unit, dbReference<DbSmallestUnit> unitReference,
    dbReference<DbString> name, dbReference<DbRoutingEdge> edge, dbReference<DbStreet>& street, bool& unitChanged)
{
    const uint64_t key = static_cast<uint64_t>(unitReference.getOid()) << 32 | name.getOid();
    const auto known = m_knownStreets.find(key);
    bool existed = true;
    bool reserved = false;
    if (known == m_knownStreets.end()) {
        if (m_walkedUnits) {
            existed = m_walkedUnits->GetOrCreateStreet(unit, unitReference, name, street);
            reserved = !existed;
        } else {
            existed = unit.GetOrCreateStreet(unitReference, name, street);
        }
        if (!existed)
            unitChanged = true;
        m_knownStreets[key] = street.getOid();
    } else {
        // Measured on bench/geocoding (10^5 edges, about 80 streets per unit): searching the unit's
        // streets for every edge took most of the pass.
        street = dbReference<DbStreet>(known->second);
    }
    // DbStreet::AddEdge on the street's edges in memory, written by WriteStreetEdges.
    auto pending = m_streetEdges.find(street.getOid());
    if (pending == m_streetEdges.end()) {
        PendingStreetEdges edges;
        // A street made just now has no edges yet.
        if (existed) {
            dbCursor<DbStreet> streets;
            streets.setFields("m_edges");
            for (const dbReference<DbRoutingEdge>& stored : streets.at(street)->m_edges)
                edges.edges.push_back(stored.getOid());
        } else if (reserved) {
            edges.made = true;
            edges.name = name.getOid();
            edges.unit = unitReference.getOid();
        }
        pending = m_streetEdges.emplace(street.getOid(), std::move(edges)).first;
    }
    PendingStreetEdges& edges = pending->second;
    if (std::find(edges.edges.begin(), edges.edges.end(), edge.getOid()) == edges.edges.end()) {
        edges.edges.push_back(edge.getOid());
        edges.changed = true;
    }
    return existed;
}

void GeocodingHandlerFI::WriteStreetEdges()
{
    // Edges are only added: a street without an added one stays as it is stored.
    std::vector<const std::pair<const oid_t, PendingStreetEdges>*> written;
    written.reserve(m_streetEdges.size());
    for (const auto& entry : m_streetEdges) {
        if (entry.second.changed || entry.second.made)
            written.push_back(&entry);
    }
    std::sort(written.begin(), written.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    if (!written.empty()) {
        // The list in memory holds the stored edges before the added ones: it is written alone, the
        // street not read, and it differs from the stored list. A street that the pass made is
        // inserted whole under its reserved id: inserted when made and its edges written here, its
        // row was written twice (the geocoding import at 10^5 road elements, callgrind: 45 M
        // instructions for the 5,040 edge lists of the new streets).
        dbTable& table = tableOf<DbStreet>();
        const dbProjection& edges = table.projection("m_edges");
        dbInsertBatch<DbStreet> made;
        DbStreet street;
        for (const auto* entry : written) {
            const PendingStreetEdges& pending = entry->second;
            // Sized at once: appended edge by edge, a long list was copied as it grew (at 10^5,
            // callgrind, 47.3 -> 41.6 M instructions here).
            street.m_edges.resize(pending.edges.size());
            for (size_t i = 0; i < pending.edges.size(); i++)
                street.m_edges[i] = dbReference<DbRoutingEdge>(pending.edges[i]);
            if (!pending.made) {
                table.update(entry->first, &street, edges, false);
                continue;
            }
            street.m_name = dbReference<DbString>(pending.name);
            street.m_smallestUnit = dbReference<DbSmallestUnit>(pending.unit);
            if (made.insert(std::move(street), dbReference<DbStreet>(entry->first)))
                made.flushStatements();
            street = DbStreet();
        }
        made.flush();
    }
    m_streetEdges.clear();
}

int GeocodingHandlerFI::MoveToLineFeature(
    FeatureProxyFD<DbLineFeature>& line, uint64_t combinedId, int count, oid_t first)
{
    if (count == 0) {
        // None read: the select leaves the cursor without a record, as before.
        if (line.m_cursor.selectByKey("m_combinedLineFeatureId", combinedId) != 1)
            AssertionFailed(kGeocodingEdgesFISource, 343);
        return count;
    }
    if (count != 1)
        AssertionFailed(kGeocodingEdgesFISource, 343);
    line.m_cursor.at(dbReference<DbLineFeature>(first));
    return count;
}

LineFeatureIds& GeocodingHandlerFI::GetLineFeatureIds()
{
    if (!m_lineFeatureIds)
        m_lineFeatureIds.reset(new LineFeatureIds());
    return *m_lineFeatureIds;
}

ZtString GeocodingHandlerFI::GetLineFeatureIdText(const DbRoutingEdge& routingEdge)
{
    ZtString text;
    dbCursor<DbGuidanceEdge> guidanceEdges;
    dbCursor<DbDatasetSectionID> sections;
    const dbArray<dbReference<DbGuidanceEdge>> guidance = routingEdge.m_guidanceEdges;
    for (const dbReference<DbGuidanceEdge>& guidanceEdge : guidance) {
        const dbArray<DbGuidanceLineFeature> lineFeatures = guidanceEdges.at(guidanceEdge)->m_lineFeatureList;
        for (const DbGuidanceLineFeature& entry : lineFeatures) {
            const int32_t section = static_cast<int32_t>(entry.m_combinedID >> 32);
            int32_t datasetId = 0;
            int32_t sectionId = 0;
            if (sections.selectByKey("m_datasetSectionID", section) && sections.get() != nullptr) {
                datasetId = sections->m_datasetID;
                sectionId = sections->m_sectionID;
            }
            text += ZtString("< Dataset=%1").Argument(datasetId);
            text += ZtString(" Section=%1 ").Argument(sectionId);
            text += ZtString("LineFeatureID=%1 ").Argument(static_cast<uint32_t>(entry.m_combinedID & 0xffffffffu));
            UInt64Win32 combined;
            combined.low = static_cast<uint32_t>(entry.m_combinedID & 0xffffffffu);
            combined.high = static_cast<uint32_t>(entry.m_combinedID >> 32);
            text += ZtString("CombinedID=%1 >").Argument(combined);
        }
    }
    return text;
}
