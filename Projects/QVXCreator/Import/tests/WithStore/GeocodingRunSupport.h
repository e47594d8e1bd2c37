#pragma once

// Helpers of the geocoding stage's runs against the test store: roads of GDF fixtures in their areas,
// and the texts of what the stage wrote.

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/tests/StoreTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace GeocodingRun {

using StoreTest::Utf8;

inline GdfAttributeField Field(const std::u16string& code, int32_t value = 0, const std::u16string& text = u"",
    dbReference<DbName> name = dbReference<DbName>())
{
    return GdfAttributeField { code, value, text, name };
}

// A road of the name (official name "ON"; none for the empty name) from one junction to the other,
// with further segmented attributes (an "ON" without name in them names the road's name), in the
// area features by the relationships (code, area).
inline dbReference<DbLineFeature> Road(GdfFixtureBuilder& b, dbReference<DbPointFeature> from,
    dbReference<DbPointFeature> to, const std::u16string& name, const std::vector<std::vector<GdfAttributeField>>& more,
    const std::vector<std::pair<uint16_t, dbReference<DbAreaFeature>>>& areas, int8_t roadClass = 2,
    const std::u16string& iso = u"DEU")
{
    GdfLineDef def = GdfFixtureBuilder::RoadDef(roadClass);
    def.isoCountryCode = iso;
    const dbReference<DbName> nameRef = name.empty() ? dbReference<DbName>() : b.AddName(name);
    if (!name.empty())
        def.attributes.push_back(b.AddAttributes({ Field(u"ON", 0, u"", nameRef) }));
    for (std::vector<GdfAttributeField> fields : more) {
        for (GdfAttributeField& field : fields) {
            if (field.type == u"ON" && field.name.isNull())
                field.name = nameRef;
        }
        def.attributes.push_back(b.AddAttributes(fields));
    }
    const dbReference<DbLineFeature> line = b.AddRoad(from, to, def);
    for (const auto& area : areas)
        b.AddRelationship(area.first, { GdfPart::Of(line), GdfPart::Of(area.second) });
    return line;
}

inline std::string Text(dbReference<DbString> string)
{
    dbCursor<DbString> strings;
    return string.isNull() ? std::string() : Utf8(DbTextToZt(strings.at(string)->m_text));
}

inline std::vector<std::string> Texts(const dbArray<dbReference<DbString>>& strings)
{
    std::vector<std::string> texts;
    for (const dbReference<DbString>& string : strings)
        texts.push_back(Text(string));
    return texts;
}

inline std::string Name(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    std::u16string text;
    FirstNameText(*areas.at(area), text);
    return Utf8(DbTextToZt(text.c_str()));
}

inline std::string Codes(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    return Utf8(DbTextToZt(areas.at(area)->m_officialCodeHierarchy));
}

} // namespace GeocodingRun
