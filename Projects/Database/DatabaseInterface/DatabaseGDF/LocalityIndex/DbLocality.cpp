/*
 * Registers the table of localities, indexed by name id, and derives a numeric code name from that
 * id.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

DB_DESCRIBE(DbLocality, DB_KEY(m_nameId, dbIndexed), DB_FIELD(m_name), DB_FIELD(m_nameKey), DB_FIELD(m_adornment),
    DB_FIELD(m_languageCode), DB_FIELD(m_locSize), DB_FIELD(m_countryCode), DB_FIELD(m_cityCentre))
DB_REGISTER_TABLE(DbLocality)

void DbLocality::GetName(bool markFlag, GDFName& name) const
{
    const std::string digits = std::to_string(m_nameId);
    if (digits.size() <= 6)
        WK_ASSERTION_FAILED();
    // The id 1234560042 gives "0042" and so the number 42. The size test matters because substr(6)
    // throws on a string shorter than six characters.
    const ZtString code = ZtString(digits.size() > 6 ? digits.substr(6).c_str() : "");
    signed char ok = 0;
    int32_t number = code.ParseToInt(&ok, 10);
    if (!ok || number < 0)
        WK_ASSERTION_FAILED();
    // Bit 31 is free in a non-negative number, so the mark loses nothing; 42 becomes -2147483606.
    if (markFlag)
        number = static_cast<int32_t>(static_cast<uint32_t>(number) | 0x80000000u);
    // The result is a name built from values: it refers to no DbName record, and m_name is not
    // used.
    name = GDFName(ZtString::FromNumber(number), DbTextToZt(m_languageCode));
}
