#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFNameEntry.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The chain of administrative levels from the country (level 0) down to one unit, each level with
// its official code. A level stands for an area feature, a complex feature, or no feature at all (a
// named level, such as the "Great Britain" level above GBR and IMN); a level made by AppendValueLevel
// carries only a value. Five parallel lists, one entry per level.
//
// Failed checks (a zero id given for an area or complex level, an id asked of a level without one,
// a level index outside the hierarchy) go to the assertion handler; the operation then leaves the
// hierarchy unchanged or answers with 0 or an empty entry.
class OfficialCodeHierarchyFI {
public:
    OfficialCodeHierarchyFI() = default;
    OfficialCodeHierarchyFI(const OfficialCodeHierarchyFI& other);
    OfficialCodeHierarchyFI& operator=(const OfficialCodeHierarchyFI& other);
    virtual ~OfficialCodeHierarchyFI();

    // New level 0 (the new top).
    void InsertAreaLevel(int32_t areaOid, const GDFName& code);
    void InsertComplexLevel(int32_t complexOid, const GDFName& code);
    void InsertNamedLevel(const GDFNameEntry& entry, const GDFName& code);
    // New last level.
    void AppendAreaLevel(int32_t areaOid, const GDFName& code);
    void AppendComplexLevel(int32_t complexOid, const GDFName& code);
    void AppendNamedLevel(const GDFNameEntry& entry, const GDFName& code);
    void AppendValueLevel(int32_t value, const GDFName& code);

    bool HasArea(int32_t level) const;
    bool HasComplex(int32_t level) const;
    // True when the level has neither an area nor a complex id.
    bool IsNamedLevel(int32_t level) const;
    int32_t GetAreaOid(int32_t level) const;
    int32_t GetComplexOid(int32_t level) const;
    int32_t GetValue(int32_t level) const;
    // Copies value and name of the level's named entry; a level with an id is reported.
    void GetNamedEntry(int32_t level, GDFNameEntry& out) const;
    // The official code of the level; a default name outside the hierarchy.
    GDFName GetCode(int32_t level) const;
    int32_t GetLevelCount() const { return m_codes.GetSize(); }
    void RemoveAll();

    // The code texts from the top down, joined by ";".
    ZtString ToString() const;
    // Equal level count and, level by level, equal code texts; ids and entries are not compared.
    bool operator==(const OfficialCodeHierarchyFI& other) const;
    bool operator!=(const OfficialCodeHierarchyFI& other) const { return !(*this == other); }

private:
    void InsertLevel(int32_t index, const GDFName& code, int32_t areaOid, int32_t complexOid, const GDFNameEntry& entry,
        int32_t value);
    bool IsLevel(int32_t level) const;

    WkArrayExtL<GDFName> m_codes;
    WkArrayExtL<int32_t> m_areaOids;
    WkArrayExtL<int32_t> m_complexOids;
    WkArrayExtL<GDFNameEntry> m_namedEntries;
    WkArrayExtL<int32_t> m_values;
};
