#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <vector>

class DbSmallestUnit;

// The list operations with which the geocoding import merges administrative areas.
namespace AdministrativeMerge {

// Whether two name lists name the same texts in the same order: lists of different lengths never,
// two empty lists always; otherwise the texts of the DbString records at every position, compared
// code unit by code unit. Reads the strings (dbException for a reference the table does not hold).
bool HaveSameNames(const dbArray<DbAdministrativeName>& first, const dbArray<DbAdministrativeName>& second);

// Appends to target every reference of source that target does not hold yet, in source order; each
// test sees target as it has grown so far.
template<class T> void UniteReferences(const dbArray<dbReference<T>>& source, dbArray<dbReference<T>>& target)
{
    for (size_t i = 0; i < source.size(); i++) {
        bool present = false;
        for (size_t j = 0; j < target.size() && !present; j++)
            present = target[j] == source[i];
        if (!present)
            target.append(source[i]);
    }
}

// A smallest unit of an area being merged, and whether its population has been given out already.
class UnitUse {
public:
    UnitUse() = default;
    explicit UnitUse(dbReference<DbSmallestUnit> unit)
        : m_unit(unit)
    {
    }
    virtual ~UnitUse() { }

    // The unit's area; a null unit is reported and gives null.
    dbReference<DbAdministrative> GetAdministrative() const;

    bool m_used = false;
    dbReference<DbSmallestUnit> m_unit;
};
typedef std::vector<UnitUse> UnitUseList;

// One entry per reference, in order, none used yet.
void MakeUnitUseList(const dbArray<dbReference<DbSmallestUnit>>& units, UnitUseList& uses);

} // namespace AdministrativeMerge
