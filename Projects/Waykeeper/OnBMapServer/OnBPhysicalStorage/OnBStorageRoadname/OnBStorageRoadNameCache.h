#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBDecodedName.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>
#include <vector>

// The names of road-name records that the accessor (OnBStorageRoadName) has decoded, by the record's
// offset in its cluster. Entry 0 is the scratch entry: when every other entry is bound, a further
// record uses entry 0, which is emptied for it, so with a single entry nothing is kept between
// records. Also answers the priorities of the route number types per country.
class OnBStorageRoadNameCache {
public:
    enum { kRouteNumberTypeCount = 7 };
    enum NameList { kOfficialNames, kAlternateNames, kSignpostTexts, kRouteNumbers, kNameListCount };

    struct CachedName {
        bool m_loaded = false;
        OnBDecodedName m_name;
    };
    struct Entry {
        std::vector<CachedName> m_lists[kNameListCount];
        bool m_exitNumberLoaded = false;
        ZtString m_exitNumber;

        // Drops every loaded name and the exit number.
        void Clear();
    };

    // At least one entry and at most 256 (the entry numbers are 8 bits); a count outside that range
    // is reported and brought into it.
    explicit OnBStorageRoadNameCache(uint32_t entryCount = 1);
    OnBStorageRoadNameCache(const OnBStorageRoadNameCache&) = delete;
    OnBStorageRoadNameCache& operator=(const OnBStorageRoadNameCache&) = delete;

    // Forgets every record: no entry is bound and nothing is loaded.
    void Reset();
    // Makes the entry of the record at the offset current: the one bound to it, else the next free
    // one, bound now, else the emptied scratch entry. Returns the current entry.
    Entry& Fetch(uint32_t recordOffset);
    Entry& GetCurrent() { return m_entries[m_current]; }
    uint32_t GetCurrentNumber() const { return m_current; }

    // The priorities of the route number types (or classes) 1 to 7 of an internal country id, one
    // byte per type (element 0 for type 1): 0 means never shown, a smaller number is preferred. The
    // row belongs to the program. A country id without a row is reported to the assertion handler and
    // gives null.
    static const uint8_t* GetRouteNumberTypePriorities(uint32_t countryId);
    // Whether the country has no route number types at all: its row gives every type priority 0.
    // False for a country without a row (reported by GetRouteNumberTypePriorities).
    static bool HasEmptyRouteNumberTypeOrder(uint32_t countryId);

private:
    WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t> m_entryByOffset;
    std::vector<Entry> m_entries;
    uint32_t m_nextFree = 1;
    uint32_t m_current = 0;
};
