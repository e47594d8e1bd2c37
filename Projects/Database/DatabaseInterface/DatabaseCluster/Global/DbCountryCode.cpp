#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "ZtString/ZtString.h"

#include <string>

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

} // namespace

uint8_t DbCountryCode::GetIdByISO3Code(const char16_t* code)
{
    return GetIdByISO3Code(code ? ZtString::FromUtf16(code) : ZtString());
}

uint8_t DbCountryCode::GetIdByISO3Code(const ZtString& code)
{
    const dbDatabase* database = dbTable().getDatabase();
    if (!database || !database->isOpen())
        return 0;
    if (code.IsEmpty())
        return 0;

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

    dbCursor<DbCountryCode> cursor;
    const std::u16string wanted = ToU16(value);
    if (cursor.selectByKey(field, wanted.c_str()) != 1) {
        GetLogger()->Print(
            0x20000008, "DbCountryCode::GetIdByISO3Code: Invalid country code: %s.", code.ToLatin1().GetConstData());
        AssertionFailed(kSourceFile, 126);
    }
    const DbCountryCode* country = cursor.get();
    return country ? country->m_id : 0;
}
