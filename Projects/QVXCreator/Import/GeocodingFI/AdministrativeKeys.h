#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/SmallestUnitPathFI.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"
#include "Projects/WkCommon/WkContainer/WkSmartPtr.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DbAdministrative;

// The key under which the administrative handlers keep the area made for an official code
// hierarchy: the levels of the area and its ancestors, from the country down. Two keys are equal when
// they have the same levels: the same code texts and, level by level, the same area or complex
// feature.
class AdministrativeHierarchyKey {
public:
    AdministrativeHierarchyKey() = default;
    // The first levelCount levels of the hierarchy (all of them for -1).
    explicit AdministrativeHierarchyKey(const OfficialCodeHierarchyFI& hierarchy, int32_t levelCount = -1);

    // Appends level i of the hierarchy (as area, complex or name-only level).
    void AddLevel(const OfficialCodeHierarchyFI& hierarchy, int32_t level);
    const OfficialCodeHierarchyFI& GetLevels() const { return m_levels; }
    int32_t GetLevelCount() const { return m_levels.GetLevelCount(); }
    // The code texts joined by ";".
    ZtString ToString() const { return m_levels.ToString(); }

    bool operator==(const AdministrativeHierarchyKey& other) const;
    bool operator!=(const AdministrativeHierarchyKey& other) const { return !(*this == other); }

private:
    OfficialCodeHierarchyFI m_levels;
};

// h = h * 7 + (hash of the level's code text) over the levels, the text hashed as h = h * 33 + unit
// over its UTF-16 code units.
uint32_t HashKey(const AdministrativeHierarchyKey& key);

// The smallest-unit feature of a road element (one of its smallest-unit paths) as a map key: equal
// when it is the same object or the paths compare equal.
class SmallestUnitFeatureKey {
public:
    SmallestUnitFeatureKey() = default;
    explicit SmallestUnitFeatureKey(const WkSmartPtr<SmallestUnitPathFI>& path)
        : m_path(path)
    {
    }

    const WkSmartPtr<SmallestUnitPathFI>& GetPath() const { return m_path; }
    // The object id of the path's smallest unit, 0 for an empty path.
    int32_t GetId() const;

    bool operator==(const SmallestUnitFeatureKey& other) const;

private:
    WkSmartPtr<SmallestUnitPathFI> m_path;
};

// The id of the feature divided by 4.
uint32_t HashKey(const SmallestUnitFeatureKey& key);

using AdministrativeHierarchyMap = WkMapExtL<AdministrativeHierarchyKey, const AdministrativeHierarchyKey&,
    dbReference<DbAdministrative>, dbReference<DbAdministrative>>;
using SmallestUnitFeatureMap = WkMapExtL<SmallestUnitFeatureKey, const SmallestUnitFeatureKey&,
    dbReference<DbAdministrative>, dbReference<DbAdministrative>>;
