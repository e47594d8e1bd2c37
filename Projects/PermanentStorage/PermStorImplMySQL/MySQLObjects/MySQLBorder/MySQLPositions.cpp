/*
 * Keeps border point coordinates with x and y packed into one geometry column and z in a plain
 * one. Both directions go through the text form of a point, which InsertPosition builds and
 * ReadPositions takes apart again.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLPositions.h"

#include <string>

void MySQLPositions::InsertPosition(uint32_t bpId, int32_t x, int32_t y, int32_t z)
{
    // A single space separates the coordinates: x = 12 and y = -7 give "POINT(12 -7)".
    const std::string point = "POINT(" + std::to_string(x) + " " + std::to_string(y) + ")";
    Execute("INSERT INTO TPositions (bpId, xyCoord, zCoord) VALUES(?, GeomFromText(?), ?)",
        MySQLParameters().AddUInt(bpId).AddText(ZtString(point.c_str())).AddInt(z));
}

bool MySQLPositions::ReadPositions(uint32_t bpId, WkArrayExtL<PSTPosition>& positions)
{
    const uint32_t fields
        = Select("SELECT bpId, AsText(xyCoord), zCoord FROM TPositions WHERE bpId=?", MySQLParameters().AddUInt(bpId));
    bool found = false;
    ZtStringArray row;
    while (FetchRow(row, fields)) {
        found = true;
        PSTPosition position;
        position.m_z = ParseInt8(row[2], "TPositions", "z");
        // The server's text form of the point: "POINT(x y)".
        const ZtString& text = row[1];
        // In "POINT(12 -7)" the bracket is at 5, so x starts at 6 and ends before the space at 8,
        // giving "12". Skipping spaces leads to 9, and the closing bracket at 11 ends y, giving
        // "-7".
        int32_t at = text.IndexOf(ZtChar('(')) + 1;
        int32_t end = at;
        while (end < text.GetLength() && text.GetAt(end) != ZtChar(' '))
            end++;
        const ZtString x = text.Mid(at, end - at);
        at = end;
        while (at < text.GetLength() && text.GetAt(at) == ZtChar(' '))
            at++;
        end = text.IndexOf(ZtChar(')'), at);
        const ZtString y = text.Mid(at, end < 0 ? -1 : end - at);
        position.m_x = ParseInt32(x, "TPositions", "x");
        position.m_y = ParseInt32(y, "TPositions", "y");
        positions.Add(position);
    }
    return found;
}
