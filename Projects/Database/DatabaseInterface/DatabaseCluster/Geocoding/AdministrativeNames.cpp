/*
 * Reads an area's first name through a cursor on the strings, emptying the output first so that no
 * earlier text remains when there is no name.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

bool FirstNameText(const DbAdministrative& area, std::u16string& text)
{
    text.clear();
    if (area.m_names.empty())
        return false;
    dbCursor<DbString> strings;
    text = DbTextOf(strings.at(area.m_names[0].m_name)->m_text);
    return true;
}
