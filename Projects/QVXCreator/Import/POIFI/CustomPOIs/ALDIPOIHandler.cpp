#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/ALDIPOIHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CustomPOIFileHandler.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const uint32_t kALDIPOIHandlerInfoCode = 0x10000400;
const uint32_t kALDIPOIHandlerWarningCode = 0x10000100;
const uint16_t kNord = 1800;
const uint16_t kSued = 1801;
const uint16_t kHofer = 1802;

// The type of a branch by its country and brand fields; false for a country outside the table, or a
// German branch that names neither group.
bool BranchType(int32_t country, const ZtString& brand, const ZtString& secondBrand, uint16_t& type)
{
    static const int32_t kSuedCountries[] = { 30, 36, 41, 44, 53, 86, 100, 210 };
    static const int32_t kNordCountries[] = { 31, 32, 33, 34, 45, 48, 51, 52 };
    const ZtString sued = ZtString::FromUtf8(u8"ALDI SÜD");
    const ZtString nord("ALDI NORD");
    auto in = [country](const int32_t* list, size_t n) { return std::find(list, list + n, country) != list + n; };
    if (in(kSuedCountries, 8)) {
        WK_ASSERT(brand == sued || secondBrand == sued);
        type = kSued;
        return true;
    }
    if (in(kNordCountries, 8)) {
        WK_ASSERT(brand == nord || secondBrand == nord);
        type = kNord;
        return true;
    }
    if (country == 43) {
        WK_ASSERT(brand == "HOFER");
        type = kHofer;
        return true;
    }
    if (country == 49) {
        if (brand == nord || (brand != sued && secondBrand == nord)) {
            type = kNord;
            return true;
        }
        if (brand == sued) {
            type = kSued;
            return true;
        }
    }
    return false;
}

} // namespace

void ALDIPOIHandler::ImportDefaultFile(const ClusterDbConfig& config)
{
    ImportFile(config.m_storeBranchConfigPath, 1);
}

void ALDIPOIHandler::ImportFile(const ZtString& path, uint32_t exportZone)
{
    m_created = m_ignored = 0;
    GetLogger()->PrintW(kALDIPOIHandlerInfoCode, u"%s", (ZtString("%Parsing ALDI POI file ") + path).ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        GetLogger()->Print(kALDIPOIHandlerInfoCode, "Error: Could not open file!");
        return;
    }
    BufferedInputStream stream(&file, 65536);
    CsvFileReader reader(&stream, ZtChar(';'), CsvFileReader::Latin1);
    int32_t lineNumber = reader.ReadLine() != nullptr ? 1 : 0;
    while (lineNumber > 0) {
        CsvLine* line = reader.ReadLine();
        if (line == nullptr)
            break;
        lineNumber++;
        if (line->GetFieldCount() < 9) {
            GetLogger()->PrintW(
                kALDIPOIHandlerWarningCode, u"Wrong format for line %ld, this line is ignored.", long(lineNumber));
            m_ignored++;
            continue;
        }
        // The country by its licence plate; the text is a bound value of the query.
        int32_t country = 0;
        {
            const ZtString plate = line->GetField(3).Trimmed();
            dbQuery query;
            query = "m_licensePlate=", plate.ToUtf16();
            dbCursor<DbCountryCode> countries;
            const int count = countries.select(query);
            WK_ASSERT(count == 1);
            if (count > 0)
                country = countries->m_id;
        }
        const ZtString brand = line->GetField(1).Trimmed();
        uint16_t type = 0;
        if (!BranchType(country, brand, line->GetField(9).Trimmed(), type)) {
            // No brand of this country: the branch has no type and is left out.
            WK_ASSERTION_FAILED();
            GetLogger()->PrintW(kALDIPOIHandlerWarningCode,
                u"Unknown brand or country in line %ld, this line is ignored.", long(lineNumber));
            m_ignored++;
            continue;
        }
        DbPOI poi(type, exportZone);
        ZtString name = brand;
        NormalizeNameCase(name, 3);
        dbReference<DbString> nameRef;
        {
            dbQuery query;
            query = "m_text = ", name.ToUtf16(), " and m_countryCode=", country;
            dbCursor<DbString> strings;
            if (strings.select(query) > 0 && strings->m_countryCode == country)
                nameRef = strings.currentId();
        }
        if (nameRef.isNull())
            nameRef = insert(DbString(name.ToUtf16(), u"", 0, static_cast<uint8_t>(country)));
        poi.m_officialNames.append(nameRef);
        poi.m_countryCode = static_cast<uint8_t>(country);
        const ZtString postalCode = line->GetField(4).Trimmed();
        const ZtString city = line->GetField(5).Trimmed();
        const ZtString street = line->GetField(6).Trimmed();
        poi.m_postalCode = postalCode.ToUtf16();
        poi.m_cityName = city.ToUtf16();
        poi.m_streetName = street.ToUtf16();
        double longitude = 0.0;
        double latitude = 0.0;
        const bool parsed = CustomPOIFileHandler::ParseDegrees(line->GetField(7), longitude)
            && CustomPOIFileHandler::ParseDegrees(line->GetField(8), latitude);
        if (!parsed || longitude == 0.0 || latitude == 0.0
            || !CustomPOIFileHandler::ToMapUnits(longitude, latitude, poi.m_position.m_x, poi.m_position.m_y)) {
            GetLogger()->PrintW(kALDIPOIHandlerWarningCode, u"Invalid POI position in line %ld", long(lineNumber));
            m_ignored++;
            continue;
        }
        insert(poi);
        m_created++;
    }
    GetLogger()->Print(kALDIPOIHandlerInfoCode, "%ld ALDI POIs created", long(m_created));
    GetLogger()->Print(kALDIPOIHandlerInfoCode, "%ld ALDI POIs ignored due to data error", long(m_ignored));
}
