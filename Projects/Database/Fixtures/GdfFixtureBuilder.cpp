/*
 * Fills a new GDF database record by record. Records are inserted at once and come back as
 * references, so whatever a record refers to has to be added before it. Line ends and the parts of
 * complex features and relationships are then updated with back-links, so that readers can walk
 * the data from either side. Positions of junctions, nodes and edges are remembered under their
 * object ids, because later calls derive road shapes and bounding boxes from them. The
 * configuration stays in memory while features widen its covered area; it is stored last, just
 * before the database is closed.
 */
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTranscription.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTransliteration.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>

namespace {

// Covers x and y only; the height plays no part. For (10, 20) and (5, 30) the result is minX 5,
// minY 20, maxX 10, maxY 30. An empty list throws, since there is no rectangle that could stand
// for it.
dbRectangle boundingBox(const std::vector<DbCoordXYZ>& coordinates)
{
    if (coordinates.empty())
        throw dbException(dbQueryError, "fixture feature without coordinates");
    // Starts from the first coordinate and not from zero, which would pull the origin into every
    // rectangle.
    dbRectangle rect(coordinates[0].m_x, coordinates[0].m_y, coordinates[0].m_x, coordinates[0].m_y);
    for (const DbCoordXYZ& c : coordinates) {
        rect.boundary[dbRectangle::minX] = std::min(rect.boundary[dbRectangle::minX], c.m_x);
        rect.boundary[dbRectangle::minY] = std::min(rect.boundary[dbRectangle::minY], c.m_y);
        rect.boundary[dbRectangle::maxX] = std::max(rect.boundary[dbRectangle::maxX], c.m_x);
        rect.boundary[dbRectangle::maxY] = std::max(rect.boundary[dbRectangle::maxY], c.m_y);
    }
    return rect;
}

template<class T> void appendAll(dbArray<dbReference<T>>& to, const std::vector<dbReference<T>>& from)
{
    for (const dbReference<T>& ref : from)
        to.append(ref);
}

// Companion of appendAll. Records hold their links twice, as references and as plain ids, and both
// helpers keep the order of the input, so entry i of one list and entry i of the other name the
// same record. Call them in pairs with the same vector.
template<class T> void appendIds(dbArray<int32_t>& to, const std::vector<dbReference<T>>& from)
{
    for (const dbReference<T>& ref : from)
        to.append(static_cast<int32_t>(ref.getOid()));
}

} // namespace

// Opens the shared GDF database on path and sets defaults that a test may replace: one input file,
// one country code, one export zone and the dataset section (1, 1). Since the database object is
// shared through ProDatabase, one builder has to be finished before the next one is made.
GdfFixtureBuilder::GdfFixtureBuilder(const std::string& path, GdfSupplierFamily family)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path;
    parameters.accessType = dbDatabase::dbAllAccess;
    // An existing file at path loses its content, so a fixture starts empty on each run.
    parameters.fileOpenFlags = dbFileTruncate;
    parameters.poolSize = 10240;
    if (!ProDatabase::GetGDFDatabase().open(parameters))
        throw dbException(dbDatabaseOpenError, "cannot create the fixture database " + path);
    m_config.m_supplier = family == GdfSupplierFamily::TeleAtlas ? 1 : 0;
    m_config.m_format = family == GdfSupplierFamily::TeleAtlas ? 1 : 0;
    SetConfigTexts({ u"fixture.gdf" }, { u"DEU" }, { { 1, u"GermanySouth" } });
    AddDatasetSection(1, 1);
}

// Finishes the database if the caller has not done so, also while an exception from a half-built
// fixture unwinds the stack.
GdfFixtureBuilder::~GdfFixtureBuilder()
{
    try {
        // A dbException must not leave the destructor, as that would end the program. The handler
        // closes the database instead, and the failure is not reported. A test that wants to see
        // it calls Finish itself.
        Finish();
    } catch (const dbException&) {
        ProDatabase::GetGDFDatabase().close();
    }
}

// Copies the text into m_texts and gives a pointer into that copy. The configuration is inserted
// only in Finish, long after the arguments of SetConfigTexts may be gone, so its texts need an
// owner that lives as long as the builder.
const char16_t* GdfFixtureBuilder::keep(const std::u16string& text)
{
    m_texts.push_back(text);
    return m_texts.back().c_str();
}

// Replaces all three lists and adds nothing to the old ones: an empty vector leaves its list
// empty. It has an effect only before Finish, which stores the configuration.
void GdfFixtureBuilder::SetConfigTexts(const std::vector<std::u16string>& inputFiles,
    const std::vector<std::u16string>& isoCodes, const std::vector<std::pair<uint32_t, std::u16string>>& exportZones)
{
    m_config.m_inputFileList.clear();
    for (const std::u16string& file : inputFiles)
        m_config.m_inputFileList.append(keep(file));
    m_config.m_isoCountryCodeList.clear();
    for (const std::u16string& code : isoCodes)
        m_config.m_isoCountryCodeList.append(keep(code));
    m_config.m_exportZoneList.clear();
    for (const auto& zone : exportZones)
        m_config.m_exportZoneList.append(DbExportZoneEntry { zone.first, keep(zone.second) });
}

// Gives consecutive numbers. The constructor has already taken one for its own section, so the
// first section a test adds gets the number after that.
int32_t GdfFixtureBuilder::AddDatasetSection(int32_t datasetId, int32_t sectionId)
{
    DbDatasetSectionID record;
    record.m_datasetID = datasetId;
    record.m_sectionID = sectionId;
    record.m_datasetSectionID = ++m_sectionCount;
    insert(record);
    return record.m_datasetSectionID;
}

// Widens the covered area of the configuration to include rect. With (0, 0, 10, 10) covered,
// adding (5, -5, 20, 5) gives (0, -5, 20, 10).
void GdfFixtureBuilder::grow(const dbRectangle& rect)
{
    dbRectangle& area = m_config.m_coveredArea;
    // The first rectangle is taken as it is. Merging it with the initial value of the area would
    // count a region that no feature lies in.
    if (!m_hasCoveredArea) {
        area = rect;
        m_hasCoveredArea = true;
        return;
    }
    area.boundary[dbRectangle::minX] = std::min(area.boundary[dbRectangle::minX], rect.boundary[dbRectangle::minX]);
    area.boundary[dbRectangle::minY] = std::min(area.boundary[dbRectangle::minY], rect.boundary[dbRectangle::minY]);
    area.boundary[dbRectangle::maxX] = std::max(area.boundary[dbRectangle::maxX], rect.boundary[dbRectangle::maxX]);
    area.boundary[dbRectangle::maxY] = std::max(area.boundary[dbRectangle::maxY], rect.boundary[dbRectangle::maxY]);
}

dbReference<DbName> GdfFixtureBuilder::AddName(
    const std::u16string& text, const std::u16string& languageCode, const std::u16string& transliteration)
{
    DbName name;
    // The id is drawn before the transliteration is built, because that record points back to the
    // name by id while the name holds a reference to it. Hence the order: name id, transliteration
    // inserted, name inserted.
    name.m_combinedNameId = NextCombinedId();
    name.m_languageCode = languageCode.c_str();
    name.m_text = text.c_str();
    // An empty text means no transliteration: no record is written and the reference in the name
    // keeps its initial value.
    if (!transliteration.empty()) {
        DbTransliteration record;
        record.m_combinedTransliterationId = NextCombinedId();
        record.m_combinedNameId = name.m_combinedNameId;
        record.m_languageCode = languageCode.c_str();
        record.m_text = transliteration.c_str();
        name.m_transliteration = insert(record);
    }
    return insert(name);
}

// Works like AddName, but with a list of transcriptions, each stored as its own record under the
// id of the name and listed in the given order. The preferred flags are taken over unchecked, so a
// test can mark none or several.
dbReference<DbName> GdfFixtureBuilder::AddTranscribedName(const std::u16string& text,
    const std::u16string& languageCode, const std::vector<GdfTranscriptionDef>& transcriptions,
    const std::vector<dbReference<DbSegmentedAttribute>>& attributes)
{
    DbName name;
    name.m_combinedNameId = NextCombinedId();
    name.m_languageCode = languageCode.c_str();
    name.m_text = text.c_str();
    for (const GdfTranscriptionDef& def : transcriptions) {
        DbTranscription record;
        record.m_combinedTranscriptionId = NextCombinedId();
        record.m_combinedNameId = name.m_combinedNameId;
        record.m_languageCode = def.languageCode.c_str();
        record.m_transcriptionMethod = static_cast<int8_t>(def.method);
        record.m_preferred = def.preferred;
        record.m_text = def.text.c_str();
        name.m_transcriptionList.append(insert(record));
    }
    appendAll(name.m_segAttributeList, attributes);
    appendIds(name.m_segAttributeIdList, attributes);
    return insert(name);
}

// Puts all fields into one record, in the given order. Fields that belong together, such as a
// value and the entry qualifying it, go into one call; separate calls make separate records. A
// name used by a field has to be added first.
dbReference<DbSegmentedAttribute> GdfFixtureBuilder::AddAttributes(
    const std::vector<GdfAttributeField>& fields, int8_t direction)
{
    DbSegmentedAttribute record;
    record.m_combinedSegAttributeId = NextCombinedId();
    record.m_attributeDirection = direction;
    for (const GdfAttributeField& field : fields) {
        DbFieldEntry entry;
        entry.m_type = field.type.c_str();
        entry.m_valueInt = field.valueInt;
        entry.m_valueString = field.valueString.c_str();
        entry.m_name = field.name;
        record.m_fieldList.append(entry);
    }
    return insert(record);
}

dbReference<DbTimeDomain> GdfFixtureBuilder::AddTimeDomain(const std::u16string& text)
{
    DbTimeDomain record;
    record.m_combinedTimeDomainId = NextCombinedId();
    record.m_timeDomain = text.c_str();
    return insert(record);
}

dbReference<DbXYZCoord> GdfFixtureBuilder::addCoordinates(const std::vector<DbCoordXYZ>& coordinates)
{
    DbXYZCoord record;
    record.m_combinedXyzId = NextCombinedId();
    record.m_coordList.assign(coordinates.data(), coordinates.size());
    return insert(record);
}

// Stores the geometry from the bottom up, coordinate, then node, then point feature, since each
// level needs the reference of the one below. The bounding box has no extent: its minimum and
// maximum are both the position.
dbReference<DbPointFeature> GdfFixtureBuilder::AddPoint(const GdfPointDef& def)
{
    const dbRectangle rect(def.position.m_x, def.position.m_y, def.position.m_x, def.position.m_y);
    DbNewNode node;
    node.m_combinedNodeID = NextCombinedId();
    node.m_xyz = addCoordinates({ def.position });
    node.m_xyzID = static_cast<int32_t>(node.m_xyz.getOid());
    node.m_rect = rect;
    const dbReference<DbNewNode> nodeRef = insert(node);

    DbPointFeature point;
    point.m_rect = rect;
    point.m_combinedPointFeatureId = NextCombinedId();
    point.m_featureClassCode = def.featureClassCode;
    point.m_nodeList.append(nodeRef);
    point.m_nodeIdList.append(static_cast<int32_t>(nodeRef.getOid()));
    appendAll(point.m_segAttributeList, def.attributes);
    appendIds(point.m_segAttributeIdList, def.attributes);
    point.m_onDatabaseBorder = def.onDatabaseBorder;
    point.m_exportZone = def.exportZone;
    point.m_zLevel = def.zLevel;
    grow(rect);
    return insert(point);
}

// Adds a point and also remembers its position by object id, which AddRoad needs. A point made
// with AddPoint directly can end a road only if the road brings its own coordinates.
dbReference<DbPointFeature> GdfFixtureBuilder::AddJunction(int32_t x, int32_t y, uint32_t exportZone,
    bool onDatabaseBorder, int8_t zLevel, const std::vector<dbReference<DbSegmentedAttribute>>& attributes)
{
    GdfPointDef def;
    def.position = DbCoordXYZ { x, y, 0 };
    def.exportZone = exportZone;
    def.onDatabaseBorder = onDatabaseBorder;
    def.zLevel = zLevel;
    def.attributes = attributes;
    const dbReference<DbPointFeature> point = AddPoint(def);
    m_junctions[point.getOid()] = def.position;
    return point;
}

// Joins two points with a line. The ends set in def are overwritten by from and to. Coordinates
// already in def are used unchanged and shape is then ignored; otherwise they are built from the
// junctions. Junctions at (0, 0) and (100, 0) with the shape point (50, 10) give (0, 0), (50, 10),
// (100, 0).
dbReference<DbLineFeature> GdfFixtureBuilder::AddRoad(dbReference<DbPointFeature> from, dbReference<DbPointFeature> to,
    GdfLineDef def, const std::vector<DbCoordXYZ>& shape)
{
    def.from = from;
    def.to = to;
    if (def.coordinates.empty()) {
        auto position = [this](dbReference<DbPointFeature> point) {
            auto found = m_junctions.find(point.getOid());
            if (found == m_junctions.end())
                throw dbException(dbQueryError, "fixture road end that is no junction of AddJunction");
            return found->second;
        };
        def.coordinates.push_back(position(from));
        def.coordinates.insert(def.coordinates.end(), shape.begin(), shape.end());
        def.coordinates.push_back(position(to));
    }
    return AddLine(def);
}

// Gives a definition by value, which the test can change before passing it on. The one class in
// frc is used for both the functional road class and the net-2 class; set m_net2Class afterwards
// where they should differ.
GdfLineDef GdfFixtureBuilder::RoadDef(int8_t frc)
{
    GdfLineDef def;
    def.featureClassCode = 4110;
    def.generalAttributes.m_functionalRoadClass = frc;
    def.generalAttributes.m_net2Class = frc;
    def.generalAttributes.m_speedCategory = 2;
    def.generalAttributes.m_laneCategory = 1;
    def.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 1;
    def.generalAttributes.m_fullyDigitized = true;
    def.generalAttributes.m_paved = true;
    return def;
}

GdfLineDef GdfFixtureBuilder::FerryDef()
{
    // Everything not set below, such as lane category, speed category and traffic flow, is taken
    // from the road definition and changes along with it.
    GdfLineDef def = RoadDef(0);
    def.featureClassCode = 4130;
    def.generalAttributes.m_ferryType = 1;
    return def;
}

// Inserts coordinates, edge and line, then enters the line in its end points. The edge gets no
// nodes here: the ends are known through the line's point references. Either end may be null.
dbReference<DbLineFeature> GdfFixtureBuilder::AddLine(const GdfLineDef& def)
{
    if (def.coordinates.size() < 2)
        throw dbException(dbQueryError, "fixture line with fewer than two coordinates");
    const dbRectangle rect = boundingBox(def.coordinates);
    DbEdge edge;
    edge.m_combinedEdgeId = NextCombinedId();
    edge.m_geometry = addCoordinates(def.coordinates);
    edge.m_geometryId = static_cast<int32_t>(edge.m_geometry.getOid());
    edge.m_geometryPresent = true;
    edge.m_rect = rect;
    const dbReference<DbEdge> edgeRef = insert(edge);

    DbLineFeature line;
    line.m_rect = rect;
    line.m_combinedLineFeatureId = NextCombinedId();
    line.m_featureClassCode = def.featureClassCode;
    line.m_edgeList.append(DbLineEdge { static_cast<int32_t>(edgeRef.getOid()), edgeRef, 0 });
    appendAll(line.m_segAttributeList, def.attributes);
    appendIds(line.m_segAttributeIdList, def.attributes);
    // The flag tells readers whether the id means anything; a null end is stored with the flag
    // false.
    line.m_fromPointIdPresent = !def.from.isNull();
    line.m_fromPointId = static_cast<int32_t>(def.from.getOid());
    line.m_toPointIdPresent = !def.to.isNull();
    line.m_toPointId = static_cast<int32_t>(def.to.getOid());
    line.m_fromPoint = def.from;
    line.m_toPoint = def.to;
    line.m_generalAttributes = def.generalAttributes;
    line.m_coordList.assign(def.coordinates.data(), def.coordinates.size());
    line.m_isoCountryCode = def.isoCountryCode.c_str();
    line.m_exportZone = def.exportZone;
    line.m_localityReferences.assign(def.localityReferences.data(), def.localityReferences.size());
    const dbReference<DbLineFeature> lineRef = insert(line);

    // The end points list the lines that start or end at them.
    dbCursor<DbPointFeature> points(dbCursorForUpdate);
    // This has to follow the insert, as the end points store the reference of the line. Null ends
    // are skipped.
    for (const dbReference<DbPointFeature>& end : { def.from, def.to }) {
        if (end.isNull())
            continue;
        points.at(end)->m_usedInLineFeature.append(lineRef);
        points.update();
        // A line that starts and ends at the same point is listed there once, so the second round
        // is left out.
        if (def.from == def.to)
            break;
    }
    grow(rect);
    return lineRef;
}

// Makes two new nodes on each call, even where another edge already ends at the same position.
// Edges that should share a node need AddNode and the overload taking node references.
dbReference<DbEdge> GdfFixtureBuilder::AddEdge(
    const DbCoordXYZ& from, const std::vector<DbCoordXYZ>& shape, const DbCoordXYZ& to)
{
    auto addNode = [this](const DbCoordXYZ& position) {
        DbNewNode node;
        node.m_combinedNodeID = NextCombinedId();
        node.m_xyz = addCoordinates({ position });
        node.m_xyzID = static_cast<int32_t>(node.m_xyz.getOid());
        node.m_rect = dbRectangle(position.m_x, position.m_y, position.m_x, position.m_y);
        return insert(node);
    };
    // The stored geometry holds only the points between the ends, but the bounding box has to
    // include the ends too. Their order in this list does not matter for that.
    std::vector<DbCoordXYZ> all = shape;
    all.push_back(from);
    all.push_back(to);
    DbEdge edge;
    edge.m_combinedEdgeId = NextCombinedId();
    edge.m_fromNode = addNode(from);
    edge.m_toNode = addNode(to);
    edge.m_fromNodeId = static_cast<int32_t>(edge.m_fromNode.getOid());
    edge.m_toNodeId = static_cast<int32_t>(edge.m_toNode.getOid());
    edge.m_geometryPresent = !shape.empty();
    if (edge.m_geometryPresent) {
        edge.m_geometry = addCoordinates(shape);
        edge.m_geometryId = static_cast<int32_t>(edge.m_geometry.getOid());
    }
    edge.m_rect = boundingBox(all);
    return insert(edge);
}

// Remembers the position of the node as well, so that edges built on it can work out their bounds.
dbReference<DbNewNode> GdfFixtureBuilder::AddNode(const DbCoordXYZ& position)
{
    DbNewNode node;
    node.m_combinedNodeID = NextCombinedId();
    node.m_xyz = addCoordinates({ position });
    node.m_xyzID = static_cast<int32_t>(node.m_xyz.getOid());
    node.m_rect = dbRectangle(position.m_x, position.m_y, position.m_x, position.m_y);
    const dbReference<DbNewNode> reference = insert(node);
    m_nodePositions[reference.getOid()] = position;
    return reference;
}

// Both nodes must come from AddNode of this builder, as their positions are looked up there. An
// edge with an empty shape is a straight connection: it gets no coordinate record and the geometry
// flag is false, while the bounds still span both nodes.
dbReference<DbEdge> GdfFixtureBuilder::AddEdge(
    dbReference<DbNewNode> from, dbReference<DbNewNode> to, const std::vector<DbCoordXYZ>& shape)
{
    std::vector<DbCoordXYZ> all;
    all.push_back(m_nodePositions[from.getOid()]);
    all.insert(all.end(), shape.begin(), shape.end());
    all.push_back(m_nodePositions[to.getOid()]);
    DbEdge edge;
    edge.m_combinedEdgeId = NextCombinedId();
    edge.m_fromNode = from;
    edge.m_toNode = to;
    edge.m_fromNodeId = static_cast<int32_t>(from.getOid());
    edge.m_toNodeId = static_cast<int32_t>(to.getOid());
    edge.m_geometryPresent = !shape.empty();
    if (edge.m_geometryPresent) {
        edge.m_geometry = addCoordinates(shape);
        edge.m_geometryId = static_cast<int32_t>(edge.m_geometry.getOid());
    }
    edge.m_rect = boundingBox(all);
    const dbReference<DbEdge> reference = insert(edge);
    // Keeps the points including both ends, so that faces and areas can be bounded without reading
    // the geometry back from the database.
    m_edgePoints[reference.getOid()] = all;
    return reference;
}

// Builds a face from edges that may also belong to neighbouring faces. The bool of each pair is
// stored as 1 or 0 with the edge. Bounds come from the points remembered by the AddEdge overload
// that takes node references, so use edges made by it.
dbReference<DbFace> GdfFixtureBuilder::AddFace(const std::vector<std::pair<dbReference<DbEdge>, bool>>& edges)
{
    std::vector<DbCoordXYZ> all;
    DbFace face;
    face.m_combinedFaceId = NextCombinedId();
    for (const auto& edge : edges) {
        face.m_edgeList.append(DbFaceEdge {
            static_cast<int32_t>(edge.first.getOid()), static_cast<int8_t>(edge.second ? 1 : 0), edge.first });
        const std::vector<DbCoordXYZ>& points = m_edgePoints[edge.first.getOid()];
        all.insert(all.end(), points.begin(), points.end());
    }
    if (!all.empty())
        face.m_rect = boundingBox(all);
    return insert(face);
}

// Builds an area on existing faces, so that neighbours can share edges. The boundary in def is not
// used here; the bounds are gathered from the edges of the faces.
dbReference<DbAreaFeature> GdfFixtureBuilder::AddArea(
    const GdfAreaDef& def, const std::vector<dbReference<DbFace>>& faces)
{
    std::vector<DbCoordXYZ> all;
    DbAreaFeature area;
    area.m_combinedAreaFeatureId = NextCombinedId();
    area.m_featureClassCode = def.featureClassCode;
    for (const dbReference<DbFace>& face : faces) {
        area.m_faceIdList.append(static_cast<int32_t>(face.getOid()));
        area.m_faceList.append(face);
        dbCursor<DbFace> cursor;
        // The area knows only face references, so the edge list is read back from the stored face.
        for (const DbFaceEdge& edge : cursor.at(face)->m_edgeList) {
            const std::vector<DbCoordXYZ>& points = m_edgePoints[edge.m_edge.getOid()];
            all.insert(all.end(), points.begin(), points.end());
        }
    }
    if (!all.empty())
        area.m_rect = boundingBox(all);
    appendAll(area.m_segAttributeList, def.attributes);
    appendIds(area.m_segAttributeIdList, def.attributes);
    area.m_adminAreaParent = def.adminAreaParent;
    area.m_exportZone = def.exportZone;
    grow(area.m_rect);
    return insert(area);
}

// The simple form: one edge along the whole boundary, one face on that edge and one area on that
// face, shared with nothing else. An empty boundary throws in boundingBox before anything is
// inserted.
dbReference<DbAreaFeature> GdfFixtureBuilder::AddArea(const GdfAreaDef& def)
{
    const dbRectangle rect = boundingBox(def.boundary);
    DbEdge edge;
    edge.m_combinedEdgeId = NextCombinedId();
    edge.m_geometry = addCoordinates(def.boundary);
    edge.m_geometryId = static_cast<int32_t>(edge.m_geometry.getOid());
    edge.m_geometryPresent = true;
    edge.m_rect = rect;
    const dbReference<DbEdge> edgeRef = insert(edge);

    DbFace face;
    face.m_combinedFaceId = NextCombinedId();
    face.m_edgeList.append(DbFaceEdge { static_cast<int32_t>(edgeRef.getOid()), 1, edgeRef });
    face.m_rect = rect;
    const dbReference<DbFace> faceRef = insert(face);

    DbAreaFeature area;
    area.m_rect = rect;
    area.m_combinedAreaFeatureId = NextCombinedId();
    area.m_featureClassCode = def.featureClassCode;
    area.m_faceIdList.append(static_cast<int32_t>(faceRef.getOid()));
    area.m_faceList.append(faceRef);
    appendAll(area.m_segAttributeList, def.attributes);
    appendIds(area.m_segAttributeIdList, def.attributes);
    area.m_adminAreaParent = def.adminAreaParent;
    area.m_exportZone = def.exportZone;
    grow(rect);
    return insert(area);
}

// Writes the back-link from a part to its owner. Exactly one kind is added: a non-null complex
// selects the complex feature usage, otherwise the relationship usage is taken. The arguments of
// the other kind are then mere fillers.
void GdfFixtureBuilder::addUsage(const GdfPart& part, int32_t complexClass, dbReference<DbComplexFeature> complex,
    uint16_t relationshipCode, dbReference<DbRelationship> relationship)
{
    const DbComplexFeatureUsage complexUsage { complexClass, complex };
    const DbRelationshipUsage relationshipUsage(relationshipCode, relationship);
    // The record type is deduced from the cursor, so one body serves all four tables. The object
    // id itself carries no type: the category of the part must fit the table its feature is stored
    // in, or the id is looked up in the wrong one.
    auto addTo = [&](auto& cursor, oid_t oid) {
        using Record = typename std::remove_reference<decltype(*cursor)>::type;
        auto* record = cursor.at(dbReference<Record>(oid));
        if (!complex.isNull())
            record->m_usedInComplexFeature.append(complexUsage);
        else
            record->m_usedInRelationship.append(relationshipUsage);
        cursor.update();
    };
    switch (part.category) {
    case GdfPointPart: {
        dbCursor<DbPointFeature> cursor(dbCursorForUpdate);
        addTo(cursor, part.feature);
        break;
    }
    case GdfLinePart: {
        dbCursor<DbLineFeature> cursor(dbCursorForUpdate);
        addTo(cursor, part.feature);
        break;
    }
    case GdfAreaPart: {
        dbCursor<DbAreaFeature> cursor(dbCursorForUpdate);
        addTo(cursor, part.feature);
        break;
    }
    case GdfComplexPart: {
        dbCursor<DbComplexFeature> cursor(dbCursorForUpdate);
        addTo(cursor, part.feature);
        break;
    }
    }
}

namespace {

// Keeps the order of the parts, because the position carries meaning: in a relationship 2400 part
// 0 is the area and part 1 the unit above it. The category decides which one of the four typed
// references is set; the others keep their initial values.
dbArray<DbFeaturePart> makeParts(const std::vector<GdfPart>& parts)
{
    dbArray<DbFeaturePart> list;
    for (const GdfPart& part : parts) {
        DbFeaturePart element;
        element.m_featureCategory = part.category;
        element.m_featureId = static_cast<int32_t>(part.feature);
        switch (part.category) {
        case GdfPointPart:
            element.m_point = dbReference<DbPointFeature>(part.feature);
            break;
        case GdfLinePart:
            element.m_line = dbReference<DbLineFeature>(part.feature);
            break;
        case GdfAreaPart:
            element.m_area = dbReference<DbAreaFeature>(part.feature);
            break;
        case GdfComplexPart:
            element.m_complex = dbReference<DbComplexFeature>(part.feature);
            break;
        }
        list.append(element);
    }
    return list;
}

} // namespace

// Parts must already exist, so hierarchies are built from the bottom up: areas, then county, state
// and country.
dbReference<DbComplexFeature> GdfFixtureBuilder::AddComplexFeature(int32_t featureClassCode,
    const std::vector<GdfPart>& parts, const std::vector<dbReference<DbSegmentedAttribute>>& attributes,
    const std::u16string& isoCountryCode, uint32_t exportZone)
{
    DbComplexFeature record;
    record.m_combinedComplexFeatureId = NextCombinedId();
    record.m_featureClassCode = featureClassCode;
    record.m_partList = makeParts(parts);
    appendAll(record.m_segAttributeList, attributes);
    appendIds(record.m_segAttributeIdList, attributes);
    record.m_isoCountryCode = isoCountryCode.c_str();
    record.m_exportZone = exportZone;
    const dbReference<DbComplexFeature> ref = insert(record);
    // The back-links need the reference of the new record, so they come after the insert.
    for (const GdfPart& part : parts)
        addUsage(part, featureClassCode, ref, 0, dbReference<DbRelationship>());
    return ref;
}

// Adds a part to a complex feature that is already stored. This makes cycles possible: add A
// without parts, add B with part A, then add B to A here.
void GdfFixtureBuilder::AddComplexPart(dbReference<DbComplexFeature> complex, const GdfPart& part)
{
    dbCursor<DbComplexFeature> cursor(dbCursorForUpdate);
    DbComplexFeature* record = cursor.at(complex);
    const dbArray<DbFeaturePart> added = makeParts({ part });
    record->m_partList.append(added[0]);
    // Read while the record is still at hand. The update below comes before addUsage, so that the
    // longer part list is stored before another cursor fetches a record, which may be this very
    // one if a complex is made part of itself.
    const int32_t featureClassCode = record->m_featureClassCode;
    cursor.update();
    addUsage(part, featureClassCode, complex, 0, dbReference<DbRelationship>());
}

dbReference<DbRelationship> GdfFixtureBuilder::AddRelationship(uint16_t relationshipCode,
    const std::vector<GdfPart>& parts, const std::vector<dbReference<DbSegmentedAttribute>>& attributes)
{
    DbRelationship record;
    record.m_combinedRelationshipId = NextCombinedId();
    record.m_relationshipCode = relationshipCode;
    record.m_partList = makeParts(parts);
    appendAll(record.m_segAttributeList, attributes);
    appendIds(record.m_segAttributeIdList, attributes);
    const dbReference<DbRelationship> ref = insert(record);
    for (const GdfPart& part : parts)
        addUsage(part, 0, dbReference<DbComplexFeature>(), relationshipCode, ref);
    return ref;
}

// The key is the name exactly as given, without any change of case or spelling, and the language
// is GER whatever the country code says. The city centre has to be added before.
dbReference<DbLocality> GdfFixtureBuilder::AddLocality(
    const std::u16string& name, const std::u16string& countryCode, dbReference<DbPointFeature> cityCentre)
{
    DbLocality record;
    record.m_nameId = NextCombinedId();
    record.m_name = name.c_str();
    record.m_nameKey = name.c_str();
    record.m_languageCode = u"GER";
    record.m_countryCode = countryCode.c_str();
    record.m_cityCentre = cityCentre;
    return insert(record);
}

// Stores the configuration and closes the database. It has to come after the last feature, since
// the covered area is complete only then and nothing can be inserted afterwards. Further calls
// return at once, so an explicit call followed by the destructor leaves a single configuration
// record.
void GdfFixtureBuilder::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    insert(m_config);
    ProDatabase::GetGDFDatabase().close();
}
