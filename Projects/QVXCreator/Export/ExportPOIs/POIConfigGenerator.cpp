/*
 * Holds the layout parameters of the POI block and a category list, writes them to the storage
 * metadata and compares them with a format configuration. The constructor fills the range and
 * member maps once and flattens them into the list, which Generate stores and Check compares as a
 * whole. The parameters are public fields of the one shared object and are read anew at each call,
 * so a value changed between Generate and Check shows up as a difference.
 */
#include "Projects/QVXCreator/Export/ExportPOIs/POIConfigGenerator.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {
const char* const kSource = "POIConfigGenerator";
const uint16_t kMemberCategory = 68;
} // namespace

// The local static is built at the first call, and C++ makes that construction happen once even
// with several threads.
POIConfigGenerator& POIConfigGenerator::GetInstance()
{
    static POIConfigGenerator instance;
    return instance;
}

// A category may have several ranges, kept in the order of the calls; both ends belong to the
// range.
void POIConfigGenerator::AddRange(uint16_t category, uint16_t first, uint16_t last)
{
    m_ranges[category].push_back(Range { first, last });
}

POIConfigGenerator::POIConfigGenerator()
{
    AddRange(34, 1000, 1199);
    AddRange(34, 3160, 3859);
    AddRange(5, 1200, 1499);
    AddRange(6, 1500, 1799);
    AddRange(126, 1800, 1999);
    AddRange(126, 5001, 5200);
    AddRange(35, 2000, 2199);
    AddRange(31, 2200, 2399);
    AddRange(46, 2400, 2449);
    AddRange(29, 2450, 2599);
    AddRange(70, 2600, 2759);
    AddRange(70, 5401, 5500);
    AddRange(78, 2760, 2959);
    AddRange(78, 3860, 4999);
    AddRange(47, 2960, 3159);
    AddRange(123, 5201, 5400);
    AddRange(65535, 0, 65534);
    for (uint16_t type : { 151, 152, 109, 153 })
        m_members[kMemberCategory].push_back(type);

    // The body is gathered first because both counts stand in front of it. With 17 triples and 1
    // member list the result starts 17, 1 and has 2 + 51 + 6 = 59 values.
    uint16_t triples = 0;
    std::vector<uint16_t> body;
    auto position = m_ranges.GetStartPosition();
    while (position != nullptr) {
        decltype(m_ranges)::CAssoc* assoc = nullptr;
        m_ranges.GetNextAssoc(position, assoc);
        for (const Range& range : assoc->value) {
            body.push_back(static_cast<uint16_t>(assoc->key));
            body.push_back(range.m_first);
            body.push_back(range.m_last);
            triples++;
        }
    }
    auto memberPosition = m_members.GetStartPosition();
    while (memberPosition != nullptr) {
        decltype(m_members)::CAssoc* assoc = nullptr;
        m_members.GetNextAssoc(memberPosition, assoc);
        // Category 68 becomes 68, 4, 151, 152, 109, 153.
        body.push_back(static_cast<uint16_t>(assoc->key));
        body.push_back(static_cast<uint16_t>(assoc->value.size()));
        body.insert(body.end(), assoc->value.begin(), assoc->value.end());
    }
    m_categoryList.push_back(triples);
    m_categoryList.push_back(static_cast<uint16_t>(m_members.GetCount()));
    m_categoryList.insert(m_categoryList.end(), body.begin(), body.end());
}

// Ranges may overlap, and each match adds its category: type 1250 gives 5 and 65535 in the order
// of the map. The member list comes last, so type 151 gives 65535 and then 68.
std::vector<uint16_t> POIConfigGenerator::GetMainCategories(uint16_t type) const
{
    std::vector<uint16_t> categories;
    auto position = m_ranges.GetStartPosition();
    while (position != nullptr) {
        decltype(m_ranges)::CAssoc* assoc = nullptr;
        m_ranges.GetNextAssoc(position, assoc);
        for (const Range& range : assoc->value)
            if (type >= range.m_first && type <= range.m_last)
                categories.push_back(static_cast<uint16_t>(assoc->key));
    }
    std::vector<uint16_t> members;
    // Only the list of this category is searched; a member list added for another one would reach
    // the category list but not this result.
    if (m_members.Lookup(kMemberCategory, members))
        for (uint16_t member : members)
            if (member == type)
                categories.push_back(kMemberCategory);
    return categories;
}

void POIConfigGenerator::Generate(OnBStorageMetaDataController& controller) const
{
    controller.SetUInt16(14, m_clusterHeadSize);
    controller.SetUInt8(15, m_clusterTableEntrySize);
    controller.SetUInt8(16, m_adminCountOffset);
    controller.SetUInt8(17, m_childCountWidth);
    controller.SetUInt8(18, m_extensionOffsetWidth);
    controller.SetUInt8(19, m_key19);
    controller.SetUInt8(137, m_key137);
    controller.SetUInt8(20, m_key20);
    controller.SetUInt16(146, m_key146);
    controller.SetUInt8(23, m_key23);
    controller.SetUInt16(145, m_key145);
    controller.SetUInt8(5, m_generalKey5);
    controller.SetUInt16List(29, m_categoryList);
    controller.SetUInt8(175, m_relatedIndexWidth);
    controller.SetUInt8(176, m_relatedCountWidth);
    controller.SetUInt8(177, m_relatedValueWidth);
    // Derived from two widths written above, 1 + 2 = 3, so it follows when either changes.
    controller.SetUInt8(178, static_cast<uint8_t>(m_relatedIndexWidth + m_relatedValueWidth));
}

// Goes on after a difference, so that one run shows them all; the number passed to compare tells
// the fields apart in the report.
bool POIConfigGenerator::Check(OnBFormatConfigSet& set) const
{
    const OnBFormatConfigPOI& poi = *set.GetPOIConfig();
    bool ok = true;
    auto compare = [&ok](bool equal, int32_t line) {
        if (!equal) {
            AssertionFailed(kSource, line);
            ok = false;
        }
    };
    compare(poi.m_clusterHeadSize == m_clusterHeadSize, 201);
    compare(poi.m_clusterTableEntrySize == m_clusterTableEntrySize, 202);
    compare(poi.m_adminCountOffset == m_adminCountOffset, 203);
    compare(poi.m_childCountWidth == m_childCountWidth, 204);
    compare(poi.m_extensionOffsetWidth == m_extensionOffsetWidth, 205);
    compare(poi.m_key19 == m_key19, 206);
    compare(poi.m_key137 == m_key137, 207);
    compare(poi.m_key20 == m_key20, 208);
    compare(poi.m_key146 == m_key146, 209);
    compare(poi.m_key23 == m_key23, 210);
    compare(poi.m_key145 == m_key145, 211);
    // The counts and the order of the list have to agree too, not just the set of values.
    compare(poi.m_categoryList == m_categoryList, 212);
    compare(set.GetGeneralConfig()->m_key5 == m_generalKey5, 213);
    return ok;
}
