/*
 * Rebuilds the country table from constant data in three layers: Start empties the table,
 * BuildDbCountryCodeTable turns each row of kCountries into a record, and InsertCountryCode stores
 * one record and reports a failure. Failures travel upwards as false, but Start returns nothing,
 * so its caller learns of them only through the log and the assertion handler. None of the methods
 * is handed a database: the cursor and insert find it through the record type, so the cluster
 * database must be open before Start runs.
 */
#include "Projects/QVXCreator/Driver/GlobalHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kGeneralCode = 0x10000001;

} // namespace

// The ids are unique but follow no order, and they must fit uint8_t; the highest in use is 222.
// Text columns can be empty (Gaza Strip has no iso2, Canada no licensePlate), iso3 can be longer
// than three characters ("PLA_GZ"), and plates can repeat ("GB" stands for both Great Britain and
// the Cayman Islands), so id is the column to identify a row by. A new row needs kCountryCount
// raised with it: too small a count does not compile, while too large a one leaves zeroed rows
// with null text pointers at the end.
const GlobalHandler::CountryRow GlobalHandler::kCountries[GlobalHandler::kCountryCount] = {
    { 55, u"Albania", u"AL", u"ALB", u"AL" },
    { 77, u"Algeria", u"DZ", u"DZA", u"DZ" },
    { 62, u"Andorra", u"AD", u"AND", u"AND" },
    { 95, u"Armenia", u"AM", u"ARM", u"ARM" },
    { 94, u"Azerbaijan", u"AZ", u"AZE", u"AZ" },
    { 210, u"Australia", u"AU", u"AUS", u"AU" },
    { 32, u"Belgium", u"BE", u"BEL", u"B" },
    { 87, u"Bosnia and Herzegovina", u"BA", u"BIH", u"BIH" },
    { 202, u"Brazil", u"BR", u"BRA", u"BRA" },
    { 59, u"Bulgaria", u"BG", u"BGR", u"BG" },
    { 1, u"Czech Republic", u"CZ", u"CZE", u"CZ" },
    { 45, u"Denmark", u"DK", u"DNK", u"DK" },
    { 49, u"Germany", u"DE", u"DEU", u"D" },
    { 30, u"Greece", u"GR", u"GRC", u"GR" },
    { 44, u"Great Britain", u"GB", u"GBR", u"GB" },
    { 34, u"Spain", u"ES", u"ESP", u"E" },
    { 20, u"Egypt", u"EG", u"EGY", u"ET" },
    { 11, u"Estonia", u"EE", u"EST", u"EW" },
    { 98, u"Faroe Islands", u"FO", u"FRO", u"FR" },
    { 33, u"France", u"FR", u"FRA", u"F" },
    { 73, u"Gaza Strip", u"", u"PLA_GZ", u"PLA" },
    { 12, u"Georgia", u"GE", u"GEO", u"GEO" },
    { 50, u"Gibraltar", u"GI", u"GIB", u"GBZ" },
    { 91, u"India", u"IN", u"IND", u"IND" },
    { 131, u"Kenya", u"KE", u"KEN", u"EAK" },
    { 26, u"Lesotho", u"LS", u"LSO", u"LS" },
    { 25, u"Swaziland", u"SZ", u"SWZ", u"SD" },
    { 53, u"Ireland", u"IE", u"IRL", u"IRL" },
    { 54, u"Iceland", u"IS", u"ISL", u"IS" },
    { 72, u"Israel", u"IL", u"ISR", u"IL" },
    { 39, u"Italy", u"IT", u"ITA", u"I" },
    { 221, u"Jordan", u"JO", u"JOR", u"JO" },
    { 200, u"Canada", u"CA", u"CAN", u"" },
    { 215, u"Bahrain", u"BH", u"BHR", u"BRN" },
    { 85, u"Croatia", u"HR", u"HRV", u"HR" },
    { 218, u"Kuwait", u"KW", u"KWT", u"KWT" },
    { 28, u"Botswana", u"BW", u"BWA", u"RB" },
    { 29, u"Namibia", u"NA", u"NAM", u"NAM" },
    { 13, u"Latvia", u"LV", u"LVA", u"LV" },
    { 61, u"Lebanon", u"LB", u"LBN", u"RL" },
    { 71, u"Libya", u"LY", u"LBY", u"LAR" },
    { 75, u"Liechtenstein", u"LI", u"LIE", u"FL" },
    { 14, u"Lithuania", u"LT", u"LTU", u"LT" },
    { 52, u"Luxembourg", u"LU", u"LUX", u"L" },
    { 36, u"Hungary", u"HU", u"HUN", u"H" },
    { 60, u"Malaysia", u"MY", u"MYS", u"MAL" },
    { 56, u"Malta", u"MT", u"MLT", u"MT" },
    { 76, u"Morocco", u"MA", u"MAR", u"MA" },
    { 147, u"Mozambique", u"MZ", u"MOZ", u"MOC" },
    { 80, u"Mauritania", u"MR", u"MRT", u"RIM" },
    { 89, u"Macedonia", u"MK", u"MKD", u"MK" },
    { 15, u"Moldova", u"MD", u"MDA", u"MD" },
    { 93, u"Monaco", u"MC", u"MCO", u"MC" },
    { 31, u"Netherlands", u"NL", u"NLD", u"NL" },
    { 64, u"New Zealand", u"NZ", u"NZL", u"NZ" },
    { 152, u"Nigeria", u"NG", u"NGA", u"NGR" },
    { 47, u"Norway", u"NO", u"NOR", u"N" },
    { 43, u"Austria", u"AT", u"AUT", u"A" },
    { 92, u"Pakistan", u"PK", u"PAK", u"PK" },
    { 48, u"Poland", u"PL", u"POL", u"PL" },
    { 51, u"Portugal", u"PT", u"PRT", u"P" },
    { 10, u"Puerto Rico", u"PR", u"PRI", u"PR" },
    { 213, u"Qatar", u"QA", u"QAT", u"Q" },
    { 40, u"Romania", u"RO", u"ROU", u"RO" },
    { 16, u"Russia", u"RU", u"RUS", u"RUS" },
    { 7, u"San Marino", u"SM", u"SMR", u"RSM" },
    { 214, u"Saudi Arabia", u"SA", u"SAU", u"KSA" },
    { 41, u"Switzerland", u"CH", u"CHE", u"CH" },
    { 81, u"Serbia and Montenegro", u"CS", u"SCG", u"SCG" },
    { 82, u"Serbia", u"RS", u"SRB", u"SRB" },
    { 83, u"Montenegro", u"ME", u"MNE", u"MNE" },
    { 65, u"Singapore", u"SG", u"SGP", u"SGP" },
    { 66, u"Thailand", u"TH", u"THA", u"THA" },
    { 2, u"Slovakia", u"SK", u"SVK", u"SK" },
    { 86, u"Slovenia", u"SI", u"SVN", u"SLO" },
    { 96, u"Vatican City", u"VA", u"VAT", u"V" },
    { 222, u"Korea, South", u"KR", u"KOR", u"ROK" },
    { 27, u"South Africa", u"ZA", u"ZAF", u"ZA" },
    { 216, u"Oman", u"OM", u"OMN", u"OM" },
    { 58, u"Finland", u"FI", u"FIN", u"FIN" },
    { 46, u"Sweden", u"SE", u"SWE", u"S" },
    { 63, u"Syria", u"SY", u"SYR", u"SYR" },
    { 211, u"Hong Kong", u"HK", u"HKG", u"HKG" },
    { 212, u"Taiwan", u"TW", u"TWN", u"RC" },
    { 78, u"Tunisia", u"TN", u"TUN", u"TN" },
    { 90, u"Turkey", u"TR", u"TUR", u"TR" },
    { 17, u"Ukraine", u"UA", u"UKR", u"UA" },
    { 217, u"UAE", u"AE", u"ARE", u"UAE" },
    { 201, u"Mexico", u"MX", u"MEX", u"MEX" },
    { 100, u"USA", u"US", u"USA", u"USA" },
    { 74, u"Uzbekistan", u"UZ", u"UZB", u"USB" },
    { 84, u"Vietnam", u"VN", u"VNM", u"VN" },
    { 102, u"Virgin Islands(US)", u"VI", u"VIR", u"" },
    { 8, u"Bahamas", u"BS", u"BHS", u"BS" },
    { 101, u"Cayman Islands(UK)", u"KY", u"CYM", u"GB" },
    { 18, u"Belarus", u"BY", u"BLR", u"BY" },
    { 79, u"West Sahara", u"EH", u"ESH", u"DAS" },
    { 57, u"Cyprus", u"CY", u"CYP", u"CY" },
    { 219, u"China", u"CN", u"CHN", u"CN" },
    { 220, u"Japan", u"JP", u"JPN", u"J" },
};

// Stores the pointer without taking ownership; the destructor leaves the configuration alone.
GlobalHandler::GlobalHandler(ClusterDbConfig* config)
    : m_config(config)
{
}

GlobalHandler::~GlobalHandler()
{
}

// The old rows go before the new ones are written, so a run on a database that already holds
// countries ends with one row per country and not two. With an assertion handler that returns, as
// CompilerAssertionHandler does, the method reaches its last message after a failure too, so
// "finished" in the log does not mean that every row went in.
void GlobalHandler::Start()
{
    GetLogger()->Print(kGeneralCode, "Start GlobalHandler...");
    // The cursor has to be opened for update, as a read-only one may not remove rows. The select
    // without a condition picks the whole table, which removeAllSelected then deletes.
    dbCursor<DbCountryCode> cursor(dbCursorForUpdate);
    cursor.select();
    cursor.removeAllSelected();
    GetLogger()->Print(kGeneralCode, "Creating CountryCode-Elements in the database...");
    // One failed row is enough to get here. Each failed insert has already been reported by
    // InsertCountryCode, so two bad rows give three reports in all: one for each row and this one
    // for the table.
    if (!BuildDbCountryCodeTable()) {
        GetLogger()->Print(kGeneralCode, "Error in Function BuildDbCountryCodeTable");
        // The name and number are fixed literals and not __FILE__ and __LINE__, so the check keeps
        // its identity in the counts when code around it moves.
        AssertionFailed("GlobalHandler", 73);
    }
    GetLogger()->Print(kGeneralCode, "GlobalHandler finished");
}

bool GlobalHandler::BuildDbCountryCodeTable()
{
    // Once false, this stays false. The insert stands to the left of && in the loop because the
    // right operand is skipped when the left is false; with the two swapped, the first failure
    // would end all further inserts.
    bool allInserted = true;
    for (const CountryRow& row : kCountries) {
        // A fresh record for each row, so no field can carry over from the row before.
        DbCountryCode record;
        record.m_id = row.id;
        record.m_name = row.name;
        record.m_iso2 = row.iso2;
        record.m_iso3 = row.iso3;
        record.m_licensePlate = row.licensePlate;
        // Every row is inserted, also after a failed one.
        allInserted = InsertCountryCode(record) && allInserted;
    }
    return allInserted;
}

bool GlobalHandler::InsertCountryCode(const DbCountryCode& record)
{
    // insert returns a reference to the new record, and a null reference is the sign that nothing
    // was stored. The check has its own number, apart from the one in Start, so failed rows and a
    // failed table are counted separately.
    if (insert(record).isNull()) {
        GetLogger()->Print(kGeneralCode, "Error : DbCountryCode cannot inserted");
        AssertionFailed("GlobalHandler", 911);
        return false;
    }
    return true;
}
