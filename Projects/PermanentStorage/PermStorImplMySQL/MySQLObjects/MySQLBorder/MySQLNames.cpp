/*
 * Stores the texts of a border point as one row per text, told apart by a one-character type. The
 * side readers share ReadNames and differ only in their statement, while the source is read as a
 * single value.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLNames.h"

void MySQLNames::InsertName(uint32_t bpId, char nameType, const ZtString& text)
{
    Execute("INSERT INTO TNames (bpId, nameType, nameString) VALUES(?, ?, ?)",
        MySQLParameters().AddUInt(bpId).AddText(ZtString(ZtChar(nameType))).AddText(text));
}

// Statements passed in must take bpId as their one parameter and give the text as third column.
// Names are added to the array without clearing it.
bool MySQLNames::ReadNames(const char* statement, uint32_t bpId, ZtStringArray& names)
{
    const uint32_t fields = Select(statement, MySQLParameters().AddUInt(bpId));
    bool found = false;
    ZtStringArray row;
    while (FetchRow(row, fields)) {
        found = true;
        names.Add(row[2]);
    }
    return found;
}

bool MySQLNames::ReadSide1Names(uint32_t bpId, ZtStringArray& names)
{
    return ReadNames("SELECT * FROM TNames WHERE bpId=? AND nameType='1'", bpId, names);
}

bool MySQLNames::ReadSide2Names(uint32_t bpId, ZtStringArray& names)
{
    return ReadNames("SELECT * FROM TNames WHERE bpId=? AND nameType='2'", bpId, names);
}

bool MySQLNames::ReadSource(uint32_t bpId, ZtString& source)
{
    const uint32_t fields = Select(
        "SELECT * FROM TNames WHERE bpId=? AND (nameType='S' OR nameType='s')", MySQLParameters().AddUInt(bpId));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    // Only the first matching row counts; without one, source keeps its old value.
    source = row[2];
    return true;
}
