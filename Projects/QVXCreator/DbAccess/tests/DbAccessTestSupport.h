#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/WkCommon/UtilProcs/RoadNameItem.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include "ZtString/ZtString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

inline std::string TextOf(const GDFName& name)
{
    return Utf8(name.GetText());
}

// "type language text" of each road name item.
inline std::vector<std::string> RoadNameItemTexts(const WkArrayExtL<RoadNameItem>& items)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < items.GetSize(); i++)
        texts.push_back(std::to_string(items[i].m_routeNumberType) + " " + std::to_string(items[i].m_languageId) + " "
            + Utf8(items[i].m_text));
    return texts;
}

// Collects the console lines of the process logger on channels 0 and 1, without their time prefix,
// for the lifetime of the object.
class LogLines : public LogCapture {
public:
    LogLines() { GetLogger()->SetMasks(0x0FFFFFFFu, 0x10000000u); }
    ~LogLines() override { GetLogger()->SetMasks(0x00000000u, 0x10000000u); }
};

// A GDF database in a folder of its own: written through Builder(), then opened read only by Open()
// as the compiler opens it, and closed with the object.
class GdfFile {
public:
    explicit GdfFile(GdfSupplierFamily family = GdfSupplierFamily::TeleAtlas)
        : m_path(m_folder.file("gdf.dbs"))
        , m_builder(new GdfFixtureBuilder(m_path, family))
    {
    }
    ~GdfFile() { ProDatabase::GetGDFDatabase().close(); }
    GdfFile(const GdfFile&) = delete;
    GdfFile& operator=(const GdfFile&) = delete;

    GdfFixtureBuilder& Builder() { return *m_builder; }
    const std::string& Path() const { return m_path; }

    // A segmented attribute of the fields.
    dbReference<DbSegmentedAttribute> Attr(const std::vector<GdfAttributeField>& fields)
    {
        return m_builder->AddAttributes(fields);
    }
    dbReference<DbName> Name(const std::u16string& text, const std::u16string& language = u"GER",
        const std::u16string& transliteration = std::u16string())
    {
        return m_builder->AddName(text, language, transliteration);
    }
    // A relationship whose segmented attributes hold the fields, one record per list.
    dbReference<DbRelationship> Relationship(const std::vector<std::vector<GdfAttributeField>>& records)
    {
        std::vector<dbReference<DbSegmentedAttribute>> attributes;
        for (const auto& fields : records)
            attributes.push_back(Attr(fields));
        return m_builder->AddRelationship(2101, {}, attributes);
    }

    // A supplier base folder beside the database holding the first supplier's landmark model folder
    // (supplier versions 0.0, as the builder writes them), which its map configuration requires.
    std::string LandmarkBaseFolder() const
    {
        const std::string base = m_folder.file("supplier");
        std::error_code ignored;
        std::filesystem::create_directories(base + "/0Q0/3DLandmarks/OBJ", ignored);
        return base;
    }

    void Open()
    {
        m_builder.reset();
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_path;
        parameters.accessType = dbDatabase::dbReadOnly;
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(parameters));
    }

private:
    TempFolder m_folder { "dbaccess" };
    std::string m_path;
    std::unique_ptr<GdfFixtureBuilder> m_builder;
};

using Attributes = std::function<void(DbGeneralAttributes&)>;

// A line from (0, 0) to (100, 0), each list of fields in a segmented attribute of its own.
struct TestLine {
    std::vector<std::vector<GdfAttributeField>> records;
    Attributes general = nullptr;
    int32_t featureClass = 4110;
    std::u16string iso = u"DEU";
    dbReference<DbPointFeature> from = dbReference<DbPointFeature>();
    dbReference<DbPointFeature> to = dbReference<DbPointFeature>();
};

inline dbReference<DbLineFeature> AddTestLine(GdfFixtureBuilder& builder, const TestLine& line)
{
    GdfLineDef def;
    def.featureClassCode = line.featureClass;
    def.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
    def.isoCountryCode = line.iso;
    def.from = line.from;
    def.to = line.to;
    if (line.general)
        line.general(def.generalAttributes);
    for (const auto& fields : line.records)
        def.attributes.push_back(builder.AddAttributes(fields));
    return builder.AddLine(def);
}

inline dbReference<DbLineFeature> AddTestLine(GdfFile& gdf, const TestLine& line)
{
    return AddTestLine(gdf.Builder(), line);
}

// A country of a test cluster database.
struct TestCountry {
    uint8_t id;
    std::u16string iso2;
    std::u16string iso3;
};

// A cluster database holding countries (by default DEU with id 1, GBR 2 and USA 3; the countries of
// the regional settings have other ids, ClusterCountries::World gives them) and one configuration
// record (the supplier and the release of the source data, by default 2009.1), open read only for
// the lifetime of the object. more, when given, adds records of the test's own before it is closed.
class ClusterCountries {
public:
    explicit ClusterCountries(const std::vector<TestCountry>& countries
        = { { 1, u"DE", u"DEU" }, { 2, u"GB", u"GBR" }, { 3, u"US", u"USA" } },
        int32_t supplier = 1, uint16_t major = 2009, uint16_t minor = 1,
        const std::function<void(ClusterFixtureBuilder&)>& more = nullptr)
    {
        const std::string path = m_folder.file("cluster.dbs");
        {
            ClusterFixtureBuilder builder(path);
            builder.AddClusterConfig(major, minor, supplier);
            for (const TestCountry& country : countries)
                builder.AddCountry(country.id, country.iso2, country.iso3);
            if (more)
                more(builder);
        }
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = path;
        parameters.accessType = dbDatabase::dbReadOnly;
        EXPECT_TRUE(ProDatabase::GetClusterDatabase().open(parameters));
    }
    ~ClusterCountries() { ProDatabase::GetClusterDatabase().close(); }
    ClusterCountries(const ClusterCountries&) = delete;
    ClusterCountries& operator=(const ClusterCountries&) = delete;

    // Countries with the ids of the regional settings: DEU 49, GBR 44, FRA 33, USA 100, CAN 200, CHN 219.
    static std::vector<TestCountry> World()
    {
        return { { 49, u"DE", u"DEU" }, { 44, u"GB", u"GBR" }, { 33, u"FR", u"FRA" }, { 100, u"US", u"USA" },
            { 200, u"CA", u"CAN" }, { 219, u"CN", u"CHN" } };
    }

private:
    TempFolder m_folder { "dbaccess-cluster" };
};

inline GdfAttributeField Field(const std::u16string& code, int32_t value = 0, const std::u16string& text = u"",
    dbReference<DbName> name = dbReference<DbName>())
{
    return GdfAttributeField { code, value, text, name };
}
