#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/WkCommon/UtilProcs/LogFormat.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include "ZtString/ZtString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

inline std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

// Collects the console lines of the process logger on channels 0 and 1, without their time prefix,
// for the lifetime of the object.
class LogLines : public LogConsoleCallback {
public:
    LogLines()
    {
        GetLogger()->SetMasks(0x0FFFFFFFu, 0x10000000u);
        GetLogger()->SetMasks(0x1FFFFFFFu, 0x10000000u);
        GetLogger()->Open(this, ZtString(""));
    }
    ~LogLines() override
    {
        GetLogger()->SetMasks(0x00000000u, 0x10000000u);
        GetLogger()->SetMasks(0x10000000u, 0x10000000u);
        GetLogger()->Open(nullptr, ZtString(""));
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void WriteLine(const char16_t* line) override
    {
        std::string text = Utf16ToUtf8(line, std::char_traits<char16_t>::length(line));
        const size_t blank = text.find(' ');
        m_lines.push_back(blank == std::string::npos ? text : text.substr(blank + 1));
    }

    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
    }
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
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

// A cluster database holding the countries DEU (id 1), GBR (2) and USA (3), open read only for the
// lifetime of the object.
class ClusterCountries {
public:
    ClusterCountries()
    {
        const std::string path = m_folder.file("cluster.dbs");
        {
            ClusterFixtureBuilder builder(path);
            builder.AddCountry(1, u"DE", u"DEU", u"Deutschland");
            builder.AddCountry(2, u"GB", u"GBR", u"United Kingdom");
            builder.AddCountry(3, u"US", u"USA", u"United States");
        }
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = path;
        parameters.accessType = dbDatabase::dbReadOnly;
        EXPECT_TRUE(ProDatabase::GetClusterDatabase().open(parameters));
    }
    ~ClusterCountries() { ProDatabase::GetClusterDatabase().close(); }
    ClusterCountries(const ClusterCountries&) = delete;
    ClusterCountries& operator=(const ClusterCountries&) = delete;

private:
    TempFolder m_folder { "dbaccess-cluster" };
};

inline GdfAttributeField Field(const std::u16string& code, int32_t value = 0, const std::u16string& text = u"",
    dbReference<DbName> name = dbReference<DbName>())
{
    return GdfAttributeField { code, value, text, name };
}
