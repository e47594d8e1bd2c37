#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbTimeDomain.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbCoordXYZ.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralAttributes.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

class DbEdge;
class DbFace;
class DbNewNode;
class DbXYZCoord;

// Writes small GDF databases for tests, since no supplier database can be read here. The builder
// opens the program's GDF database (ProDatabase::GetGDFDatabase) for writing on a new file, fills it
// through the Add operations and closes it with Finish, after which tests open it read only as the
// compiler does.
//
// Every feature gets its topology (coordinate lists, nodes, edges, faces), combined ids
// (section number << 32 | running id within the section) and bounding rectangle; links between
// records are set at both ends (a line's end points list the line, the parts of complex features
// and relationships list them).
enum class GdfSupplierFamily { TeleAtlas, Navteq };

// Categories of the parts of complex features and relationships.
enum GdfFeatureCategory : uint8_t { GdfPointPart = 1, GdfLinePart = 2, GdfAreaPart = 3, GdfComplexPart = 4 };

struct GdfAttributeField {
    std::u16string type; // the attribute code, "ON", "FW", "12" ...
    int32_t valueInt = 0;
    std::u16string valueString;
    dbReference<DbName> name;
};

struct GdfTranscriptionDef {
    std::u16string languageCode = u"GER";
    char method = 'S';
    bool preferred = true;
    std::u16string text;
};

struct GdfPointDef {
    int32_t featureClassCode = 4120;
    DbCoordXYZ position;
    bool onDatabaseBorder = false;
    uint32_t exportZone = 1;
    int8_t zLevel = 0;
    std::vector<dbReference<DbSegmentedAttribute>> attributes;
};

struct GdfLineDef {
    int32_t featureClassCode = 4110;
    std::vector<DbCoordXYZ> coordinates; // from the start point to the end point, at least two
    dbReference<DbPointFeature> from; // null: no point feature at that end
    dbReference<DbPointFeature> to;
    DbGeneralAttributes generalAttributes;
    std::u16string isoCountryCode = u"DEU";
    uint32_t exportZone = 1;
    std::vector<dbReference<DbSegmentedAttribute>> attributes;
    std::vector<DbLocalityReference> localityReferences;
};

struct GdfAreaDef {
    int32_t featureClassCode = 1111;
    std::vector<DbCoordXYZ> boundary; // the outline, one closed ring
    dbReference<DbComplexFeature> adminAreaParent;
    uint32_t exportZone = 1;
    std::vector<dbReference<DbSegmentedAttribute>> attributes;
};

struct GdfPart {
    GdfFeatureCategory category = GdfLinePart;
    oid_t feature = 0; // a reference to a feature of the category's table

    static GdfPart Of(dbReference<DbPointFeature> point) { return GdfPart { GdfPointPart, point.getOid() }; }
    static GdfPart Of(dbReference<DbLineFeature> line) { return GdfPart { GdfLinePart, line.getOid() }; }
    static GdfPart Of(dbReference<DbAreaFeature> area) { return GdfPart { GdfAreaPart, area.getOid() }; }
    static GdfPart Of(dbReference<DbComplexFeature> complex) { return GdfPart { GdfComplexPart, complex.getOid() }; }
};

class GdfFixtureBuilder {
public:
    // Starts a new GDF database file at path for a supplier family. The configuration record gets the
    // family's supplier and format codes (TeleAtlas 1 and 1, NAVTEQ 0 and 0), export zone 1
    // "GermanySouth" and the country "DEU"; Config() changes it before Finish.
    GdfFixtureBuilder(const std::string& path, GdfSupplierFamily family);
    ~GdfFixtureBuilder();
    GdfFixtureBuilder(const GdfFixtureBuilder&) = delete;
    GdfFixtureBuilder& operator=(const GdfFixtureBuilder&) = delete;

    // The number of a dataset and section pair (1, 2, ... in order of first use); section 1 is made
    // for dataset 1, section 1 at the start and used by the Add operations.
    int32_t AddDatasetSection(int32_t datasetId, int32_t sectionId);
    void UseSection(int32_t sectionNumber) { m_section = sectionNumber; }
    uint64_t NextCombinedId() { return (static_cast<uint64_t>(m_section) << 32) | ++m_lastId; }

    dbReference<DbName> AddName(const std::u16string& text, const std::u16string& languageCode = u"GER",
        const std::u16string& transliteration = std::u16string());
    // A name with phonetic transcriptions (in list order) and segmented attributes of its own.
    dbReference<DbName> AddTranscribedName(const std::u16string& text, const std::u16string& languageCode,
        const std::vector<GdfTranscriptionDef>& transcriptions,
        const std::vector<dbReference<DbSegmentedAttribute>>& attributes = {});
    dbReference<DbSegmentedAttribute> AddAttributes(const std::vector<GdfAttributeField>& fields, int8_t direction = 1);
    dbReference<DbTimeDomain> AddTimeDomain(const std::u16string& text);
    dbReference<DbPointFeature> AddPoint(const GdfPointDef& def);
    dbReference<DbLineFeature> AddLine(const GdfLineDef& def);

    // The road network of the routing tests. A junction (class 4120) at (x, y); roads and ferries
    // between junctions (null for an end without one) take the positions of their ends when def has
    // no coordinates, with shape points between them. Relationships of the network (prohibited
    // manoeuvres 2101 and 2103, gates 9904 with their "#3" type, traffic lights 9913, divided
    // junctions 1030), complex roads (4140) and intersections (4145) are made with AddRelationship and
    // AddComplexFeature.
    dbReference<DbPointFeature> AddJunction(int32_t x, int32_t y, uint32_t exportZone = 1,
        bool onDatabaseBorder = false, int8_t zLevel = 0,
        const std::vector<dbReference<DbSegmentedAttribute>>& attributes = {});
    dbReference<DbLineFeature> AddRoad(dbReference<DbPointFeature> from, dbReference<DbPointFeature> to, GdfLineDef def,
        const std::vector<DbCoordXYZ>& shape = {});
    // A road element whose general attributes say: functional road class and network class frc,
    // traffic both ways, speed category 2, lane category 1, fully digitised and paved.
    static GdfLineDef RoadDef(int8_t frc = 2);
    // A ferry connection (ferry type 1, traffic both ways) of the same kind.
    static GdfLineDef FerryDef();
    // A topological edge between two new nodes at from and to, with shape points when shape is not
    // empty.
    dbReference<DbEdge> AddEdge(const DbCoordXYZ& from, const std::vector<DbCoordXYZ>& shape, const DbCoordXYZ& to);
    dbReference<DbAreaFeature> AddArea(const GdfAreaDef& def);
    // Shared topology of areas: a node at a position, an edge between two nodes (shape points
    // between them), a face bounded by edges in order (an edge with its flag set runs against its
    // direction), and an area feature of faces (def.boundary is not used).
    dbReference<DbNewNode> AddNode(const DbCoordXYZ& position);
    dbReference<DbEdge> AddEdge(
        dbReference<DbNewNode> from, dbReference<DbNewNode> to, const std::vector<DbCoordXYZ>& shape = {});
    dbReference<DbFace> AddFace(const std::vector<std::pair<dbReference<DbEdge>, bool>>& edges);
    dbReference<DbAreaFeature> AddArea(const GdfAreaDef& def, const std::vector<dbReference<DbFace>>& faces);
    dbReference<DbComplexFeature> AddComplexFeature(int32_t featureClassCode, const std::vector<GdfPart>& parts,
        const std::vector<dbReference<DbSegmentedAttribute>>& attributes, const std::u16string& isoCountryCode = u"DEU",
        uint32_t exportZone = 1);
    // Makes part one more part of an existing complex feature (at the end of its part list), with the
    // usage at the part; so complex features can be made parts of each other.
    void AddComplexPart(dbReference<DbComplexFeature> complex, const GdfPart& part);
    dbReference<DbRelationship> AddRelationship(uint16_t relationshipCode, const std::vector<GdfPart>& parts,
        const std::vector<dbReference<DbSegmentedAttribute>>& attributes = {});
    dbReference<DbLocality> AddLocality(const std::u16string& name, const std::u16string& countryCode = u"DEU",
        dbReference<DbPointFeature> cityCentre = dbReference<DbPointFeature>());

    // The configuration record written by Finish; its texts are copied by SetConfigTexts.
    DbGDFConfig& Config() { return m_config; }
    void SetConfigTexts(const std::vector<std::u16string>& inputFiles, const std::vector<std::u16string>& isoCodes,
        const std::vector<std::pair<uint32_t, std::u16string>>& exportZones);

    // Writes the configuration record, commits and closes the database. Called by the destructor
    // when not called before.
    void Finish();

private:
    const char16_t* keep(const std::u16string& text);
    void grow(const dbRectangle& rect);
    dbReference<DbXYZCoord> addCoordinates(const std::vector<DbCoordXYZ>& coordinates);
    void addUsage(const GdfPart& part, int32_t complexClass, dbReference<DbComplexFeature> complex,
        uint16_t relationshipCode, dbReference<DbRelationship> relationship);

    std::map<oid_t, DbCoordXYZ> m_junctions; // the positions of AddJunction's points
    std::map<oid_t, DbCoordXYZ> m_nodePositions; // of AddNode's nodes
    std::map<oid_t, std::vector<DbCoordXYZ>> m_edgePoints; // of the edges between AddNode's nodes
    bool m_finished = false;
    int32_t m_section = 1;
    int32_t m_sectionCount = 0;
    uint32_t m_lastId = 0;
    bool m_hasCoveredArea = false;
    DbGDFConfig m_config;
    std::deque<std::u16string> m_texts; // texts of the configuration record; a deque keeps their addresses
};
