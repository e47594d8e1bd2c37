#pragma once

#include "Projects/QVXCreator/Export/Common/CityIndexItem.h"

#include <cstdint>

// Takes the city index entries of the areas below one first-level area (a state: an area directly
// below the country), not those of the state itself. Reads DbAdministrative records; a reference
// the database does not hold raises dbException.
class AdministrativeAreaFilter {
public:
    explicit AdministrativeAreaFilter(uint32_t stateOid)
        : m_stateOid(stateOid)
    {
    }

    bool Accepts(const CityIndexEntry& entry) const;
    // Copies the items of the collector with only the entries this filter accepts; items left
    // without entries are dropped.
    template<class Collector> void Filter(const Collector& from, Collector& to) const
    {
        for (int32_t i = 0; i < from.GetCount(); i++) {
            CityIndexItem copy(from.GetAt(i).GetKey());
            for (const CityIndexEntry& entry : from.GetAt(i).GetEntries())
                if (Accepts(entry))
                    copy.AddEntry(entry);
            if (copy.GetEntryCount() > 0)
                to.Add(copy);
        }
    }

private:
    uint32_t m_stateOid;
};
