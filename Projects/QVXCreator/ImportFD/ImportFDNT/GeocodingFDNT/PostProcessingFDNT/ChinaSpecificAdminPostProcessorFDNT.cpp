/*
 * Applies the China rules to one country area in a fixed order. Unless the cluster configuration
 * names the expected supplier, nothing is changed; otherwise old populations are scaled, the areas
 * two levels down are gathered, merged areas are made from them through the base class, and the
 * children of the order-8 areas are hidden. Scaling has to come before merging, because a merged
 * area copies its population from records already in the database. One update cursor serves all
 * these steps, so lists and records needed after it moves on are held as copies.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/ChinaSpecificAdminPostProcessorFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/MapRelease.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <vector>

namespace {

const char* const kChinaSpecificAdminPostProcessorFDNTSource = "ChinaSpecificAdminPostProcessorFDNT";
const int32_t kSupplierNav2 = 4;
const uint32_t kRelease2008_4 = 0x07D80004;
const char16_t kDistrict = u'\u533A';

using PostProcessor = AdministrativePostProcessorFI;
using Areas = dbArray<dbReference<DbAdministrative>>;

} // namespace

ChinaSpecificAdminPostProcessorFDNT::~ChinaSpecificAdminPostProcessorFDNT() = default;

void ChinaSpecificAdminPostProcessorFDNT::Process(dbCursor<DbAdministrative>& countryCursor)
{
    const dbReference<DbAdministrative> country = countryCursor.currentId();
    {
        // Any count but one is reported, yet only an empty table or another supplier ends the work
        // here. With several records, the one the cursor stands on after the select decides.
        dbCursor<DbClusterConfig> configs;
        const int count = configs.select();
        if (count != 1)
            AssertionFailed(kChinaSpecificAdminPostProcessorFDNTSource, 59);
        if (count == 0 || configs->m_supplier != kSupplierNav2)
            return;
    }
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    const MapRelease release;
    // The year sits in the upper 16 bits (0x07D8 is 2008) and the release number in the lower
    // ones, so a plain comparison orders releases by time. A stored population of 12 from an older
    // release becomes 120000.
    if (release.m_release < kRelease2008_4) {
        Areas all;
        areas.at(country)->CollectAllDescendants(all);
        for (const dbReference<DbAdministrative>& area : all) {
            areas.at(area)->m_population *= 10000;
            areas.update();
        }
    }

    // The list is completed before the first merge, because CreateMergedArea appends new areas to
    // the child lists walked here.
    Areas second;
    const Areas children = areas.at(country)->m_childs;
    for (const dbReference<DbAdministrative>& child : children) {
        const Areas grandChildren = areas.at(child)->m_childs;
        for (const dbReference<DbAdministrative>& grandChild : grandChildren) {
            const DbAdministrative* record = areas.at(grandChild);
            // The two kinds left out are those that CreateMergedArea would report as unexpected
            // sources.
            if (!record->IsOrder8() && !record->IsAlternativeAdministrative())
                second.append(grandChild);
        }
    }

    for (const dbReference<DbAdministrative>& area : second) {
        const DbAdministrative record = *areas.at(area);
        const int32_t code = record.GetOfficialCode();
        if (code < 0)
            AssertionFailed(kChinaSpecificAdminPostProcessorFDNTSource, 75);
        ZtStringArray elements;
        PostProcessor::SplitOfficialCodeHierarchy(DbTextToZt(record.m_officialCodeHierarchy), elements);
        // A negative code already carries the mark of a merged area, and fewer than two elements
        // cannot name a parent; either way the area is skipped and the others still get their
        // turn.
        if (code < 0 || elements.GetSize() < 2) {
            AssertionFailed(kChinaSpecificAdminPostProcessorFDNTSource, 83);
            continue;
        }
        // For the hierarchy 1;2;3 the parent is looked up as 1;2, and the merged area gets
        // 1;2;Autonomic_ followed by the marked code.
        const ZtString codes[3]
            = { elements[0], elements[1], ZtString("Autonomic_") + PostProcessor::MarkedCode(code) };
        const dbReference<DbAdministrative> merged = CreateMergedArea(area, codes);
        if (merged.isNull())
            continue;

        // The child that carries the area's name: the last one named like it, or like it followed by
        // the character for a district. One named exactly like it becomes anonymous.
        const std::u16string name = PostProcessor::FirstName(merged).ToUtf16();
        const std::u16string district = name + kDistrict;
        dbReference<DbAdministrative> carrier;
        // The children come from the source record, since the merged area starts with none. If X
        // is followed by X plus the district character, X becomes anonymous but the second one is
        // the carrier.
        for (const dbReference<DbAdministrative>& child : record.m_childs) {
            const std::u16string childName = PostProcessor::FirstName(child).ToUtf16();
            if (childName == name) {
                carrier = child;
                areas.at(child)->m_isAnonymouse = true;
                areas.update();
            } else if (childName == district) {
                carrier = child;
            }
        }
        if (carrier.isNull())
            continue;
        const DbAdministrative carrierRecord = *areas.at(carrier);
        // Without a valid centre nothing is taken from the carrier, so the merged area also keeps
        // the population and capital flag copied from its source.
        if (!carrierRecord.m_cityCenterValid)
            continue;
        DbAdministrative* mergedRecord = areas.at(merged);
        mergedRecord->m_cityCenter = carrierRecord.m_cityCenter;
        mergedRecord->m_cityCenterValid = true;
        mergedRecord->m_cityCenterNameIsMatching = carrierRecord.m_cityCenterNameIsMatching;
        // The flag is overwritten even when the carrier's is false, and the carrier keeps its own.
        mergedRecord->m_isCapitalOfCountry = carrierRecord.m_isCapitalOfCountry;
        mergedRecord->m_population = carrierRecord.m_population;
        areas.update();
    }

    // Only direct children are marked; the order-8 areas themselves and deeper levels are not
    // touched.
    Areas order8s;
    areas.at(country)->CollectOrder8Descendants(order8s);
    for (const dbReference<DbAdministrative>& order8 : order8s) {
        const Areas order8Children = areas.at(order8)->m_childs;
        for (const dbReference<DbAdministrative>& child : order8Children) {
            areas.at(child)->m_isAnonymouse = true;
            areas.update();
        }
    }
}
