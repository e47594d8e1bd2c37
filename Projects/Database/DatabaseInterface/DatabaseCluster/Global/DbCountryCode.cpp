#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbTableFollower.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "ZtString/ZtString.h"

#include <memory>
#include <string>
#include <unordered_map>

DB_DESCRIBE(DbLocationTableEntry, DB_KEY(m_locationTableNumberTMC, dbIndexed), DB_FIELD(m_countryCodeTMC),
    DB_FIELD(m_startTMCExport), DB_FIELD(m_conditionalAccessType), DB_FIELD(m_locationTableVersionTMC))
DB_DESCRIBE(DbCountryCode, DB_KEY(m_id, dbIndexed), DB_FIELD(m_locationTableArray), DB_KEY(m_countryIdTMC, dbIndexed),
    DB_KEY(m_iso2, dbIndexed), DB_KEY(m_iso3, dbIndexed), DB_KEY(m_licensePlate, dbIndexed), DB_FIELD(m_name))
DB_REGISTER_TABLE(DbCountryCode)

namespace {

const char* const kSourceFile = "DbCountryCode";

// The code without its first character; a code of one character is reported at line and gives the
// empty rest.
ZtString WithoutFirst(const ZtString& code, int32_t line)
{
    if (code.GetLength() == 1)
        AssertionFailed(kSourceFile, line);
    return code.Mid(1);
}

std::u16string ToU16(const ZtString& text)
{
    const char16_t* units = text.ToUtf16();
    return units ? std::u16string(units, static_cast<size_t>(text.GetLength())) : std::u16string();
}

// The key under which a database keeps its country ids.
const char kCountryIdsKey = 0;

// The ids of the countries found by a code field and value, while the database stays open and no
// country record changes: the stages ask for the country of every road element, edge and street
// (a select each took a fifth of the geocoding stage's street parts at 10^6 road elements).
class CountryIdsByCode : public dbTableFollower {
public:
    void written(const dbTable&, oid_t, const void*) override { m_ids.clear(); }
    void removed(const dbTable&, oid_t) override { m_ids.clear(); }
    void removedAll(const dbTable&) override { m_ids.clear(); }

    // By the field's letter ('2' or '3') and the value.
    std::unordered_map<std::u16string, uint8_t> m_ids;
};

CountryIdsByCode* CountryIdsOf(dbDatabase& database)
{
    if (dbTableFollower* kept = database.findFollower(&kCountryIdsKey))
        return static_cast<CountryIdsByCode*>(kept);
    dbTable* countries = database.findTable(DbCountryCode::dbTable().getName());
    if (!countries)
        return nullptr;
    dbTableFollower& kept
        = database.keepFollower(&kCountryIdsKey, std::unique_ptr<dbTableFollower>(new CountryIdsByCode()));
    countries->addFollower(&kept);
    return static_cast<CountryIdsByCode*>(&kept);
}

} // namespace

uint8_t DbCountryCode::GetIdByISO3Code(const char16_t* code)
{
    return GetIdByISO3Code(code ? ZtString::FromUtf16(code) : ZtString());
}

uint8_t DbCountryCode::GetIdByISO3Code(const ZtString& code)
{
    uint8_t id = 0;
    if (FindIdByISO3Code(code, id) == Unknown) {
        GetLogger()->Print(
            0x20000008, "DbCountryCode::GetIdByISO3Code: Invalid country code: %s.", code.ToLatin1().GetConstData());
        AssertionFailed(kSourceFile, 126);
    }
    return id;
}

DbCountryCode::Lookup DbCountryCode::FindIdByISO3Code(const ZtString& code, uint8_t& id)
{
    id = 0;
    dbDatabase* database = dbTable().getDatabase();
    if (!database || !database->isOpen())
        return NoCode;
    if (code.IsEmpty())
        return NoCode;

    ZtString key = code;
    if (key == "$YS")
        key = ZtString("MYS");
    const char* field = "m_iso3";
    ZtString value = key;
    if (key.GetAt(0) == ZtChar('O') && key != "OMN") {
        field = "m_iso2";
        value = WithoutFirst(key, 99);
    } else if (key == "IMN") {
        value = ZtString("GBR");
    } else if (key.GetAt(0) == ZtChar('$')) {
        field = "m_iso2";
        value = WithoutFirst(key, 113);
    }

    const std::u16string wanted = ToU16(value);
    CountryIdsByCode* known = CountryIdsOf(*database);
    const std::u16string cacheKey = std::u16string(1, static_cast<char16_t>(field[5])) + wanted;
    if (known) {
        const auto found = known->m_ids.find(cacheKey);
        if (found != known->m_ids.end()) {
            id = found->second;
            return Found;
        }
    }
    dbCursor<DbCountryCode> cursor;
    const int selected = cursor.selectByKey(field, wanted.c_str());
    if (selected == 1 && known)
        known->m_ids.emplace(cacheKey, cursor->m_id);
    const DbCountryCode* country = cursor.get();
    id = country ? country->m_id : 0;
    return selected == 1 ? Found : Unknown;
}
