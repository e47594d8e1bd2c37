/*
 * Builds, compares and hashes the keys of the two maps that lead from source features to
 * administrative areas. A hierarchy key is copied level by level from the official code hierarchy,
 * while a feature key wraps a shared path. In both, the hash reads less than the equality does, so
 * colliding keys are told apart by operator==.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeKeys.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFNameEntry.h"

AdministrativeHierarchyKey::AdministrativeHierarchyKey(const OfficialCodeHierarchyFI& hierarchy, int32_t levelCount)
{
    // With four levels, 2 takes levels 0 and 1, 9 or any negative count takes all four, and 0
    // leaves the key empty.
    const int32_t count
        = levelCount < 0 || levelCount > hierarchy.GetLevelCount() ? hierarchy.GetLevelCount() : levelCount;
    for (int32_t level = 0; level < count; level++)
        AddLevel(hierarchy, level);
}

void AdministrativeHierarchyKey::AddLevel(const OfficialCodeHierarchyFI& hierarchy, int32_t level)
{
    const GDFName code = hierarchy.GetCode(level);
    // The area is asked for first, so a level with both an area and a complex is kept as an area.
    if (hierarchy.HasArea(level)) {
        m_levels.AppendAreaLevel(hierarchy.GetAreaOid(level), code);
    } else if (hierarchy.HasComplex(level)) {
        m_levels.AppendComplexLevel(hierarchy.GetComplexOid(level), code);
    } else {
        GDFNameEntry entry;
        hierarchy.GetNamedEntry(level, entry);
        m_levels.AppendNamedLevel(entry, code);
    }
}

bool AdministrativeHierarchyKey::operator==(const AdministrativeHierarchyKey& other) const
{
    // The loop indexes both keys by this key's level count, so it relies on this comparison to
    // reject keys of different depth.
    if (!(m_levels == other.m_levels))
        return false;
    for (int32_t level = 0; level < m_levels.GetLevelCount(); level++) {
        if (m_levels.HasArea(level) != other.m_levels.HasArea(level)
            || m_levels.HasComplex(level) != other.m_levels.HasComplex(level))
            return false;
        if (m_levels.HasArea(level) && m_levels.GetAreaOid(level) != other.m_levels.GetAreaOid(level))
            return false;
        if (m_levels.HasComplex(level) && m_levels.GetComplexOid(level) != other.m_levels.GetComplexOid(level))
            return false;
    }
    return true;
}

uint32_t HashKey(const AdministrativeHierarchyKey& key)
{
    // Feature ids stay out of the hash. Codes "A" and "B" give 65 * 7 + 66 = 521, whatever their
    // areas; overflow wraps.
    uint32_t hash = 0;
    const OfficialCodeHierarchyFI& levels = key.GetLevels();
    for (int32_t level = 0; level < levels.GetLevelCount(); level++) {
        const ZtString text = levels.GetCode(level).GetText();
        uint32_t textHash = 0;
        const char16_t* units = text.ToUtf16();
        for (int32_t i = 0; i < text.GetLength(); i++)
            textHash = textHash * 33 + units[i];
        hash = hash * 7 + textHash;
    }
    return hash;
}

int32_t SmallestUnitFeatureKey::GetId() const
{
    if (m_path.IsNull())
        return 0;
    const WkSmartPtr<AdminUnitRef> unit = m_path.Get()->GetSmallestUnit();
    // A path without a smallest unit gives 0 too.
    return unit.IsNull() ? 0 : unit.Get()->GetOid();
}

bool SmallestUnitFeatureKey::operator==(const SmallestUnitFeatureKey& other) const
{
    if (m_path == other.m_path)
        return true;
    // Guards the dereferences below: an empty key never equals a filled one.
    if (m_path.IsNull() || other.m_path.IsNull())
        return false;
    return m_path.Get()->Equals(*other.m_path.Get());
}

uint32_t HashKey(const SmallestUnitFeatureKey& key)
{
    // Ids 8 to 11 all give 2.
    return static_cast<uint32_t>(key.GetId()) / 4;
}
