// The POI category tables of smallest units and administratives: gathering the POI names by
// category, writing each category's POI name index and the table, and reading both back.
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/POICategoryMap.h"
#include "Projects/QVXCreator/Export/ExportPOIs/POIConfigGenerator.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/StringPair.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/NameIndexNodeSource.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBSimpleNameIndexResolver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Virtual POIs stand for a real one directly; a longer chain than this is a ring.
const int kVirtualHops = 16;

} // namespace

// Each POI yields one item per index word of each of its texts, and each item goes under all of
// the POI's categories in the same form. The category is read from the POI listed in the unit,
// while names, id and object id come from the POI at the end of the virtual chain. admin is
// required; own may be null, and then only the administrative's map is filled.
void SmallestUnitExporter::CollectPOINames(
    const DbSmallestUnit& unit, RegionalSettingsFI* settings, POICategoryMap& admin, POICategoryMap* own)
{
    const dbReference<DbCountryCode> country = GetCountryCodeRef();
    // A unit without a country passes country id 0 on to the word splitting.
    const uint8_t countryId = country.isNull() ? 0 : dbCursor<DbCountryCode>().at(country)->m_id;
    // Without settings the words are made with tails, as for settings that do not limit the index
    // to whole names.
    const bool withTails = settings == nullptr || !settings->IndexesWholeNamesOnly();
    dbCursor<DbPOI> pois;
    dbCursor<DbString> strings;
    for (size_t p = 0; p < unit.m_pois.length(); p++) {
        dbReference<DbPOI> reference = unit.m_pois[p];
        const uint16_t category = pois.at(reference)->m_type;
        // A virtual POI is found under the names and id of the POI it stands for. Virtual POIs that
        // stand for each other in a ring lead to no POI: reported and left out, not followed forever.
        int hops = 0;
        // pois.at loads the record that the other tests and the step to the target then read
        // through the cursor, so it has to stand first in the condition. A virtual POI without a
        // target ends the walk and is entered under its own names.
        for (; pois.at(reference)->m_virtual && !pois->m_targetPOI.isNull() && hops < kVirtualHops; hops++)
            reference = pois->m_targetPOI;
        if (hops == kVirtualHops) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const DbPOI poi = *pois.at(reference);
        const uint32_t id = poi.GetPOIId(reference);
        // The POI's own category comes first and is left out among the main categories, so that a
        // category which is its own main category does not get the same item twice.
        std::vector<uint16_t> categories = { category };
        for (uint16_t parent : POIConfigGenerator::GetInstance().GetMainCategories(category))
            if (parent != category)
                categories.push_back(parent);
        std::vector<dbReference<DbString>> names(poi.m_officialNames.begin(), poi.m_officialNames.end());
        names.insert(names.end(), poi.m_alternateNames.begin(), poi.m_alternateNames.end());
        for (const dbReference<DbString>& name : names) {
            ZtStringArray texts;
            StringPair variant;
            // With settings one name can give several texts, and variant is filled for the entries
            // made from them. Without settings the stored text is the only one and variant keeps
            // its initial state.
            if (settings != nullptr)
                settings->AddNameTexts(name, texts, variant, false);
            else
                texts.Add(ZtString(strings.at(name)->m_text));
            const uint8_t language = strings.at(name)->m_languageCode;
            for (int32_t t = 0; t < texts.GetSize(); t++) {
                ZtStringArray words;
                CreateNameIndexWordsSingle(countryId, language, texts[t], false, withTails, words);
                for (int32_t w = 0; w < words.GetSize(); w++) {
                    POIIndexItem item(words[w]);
                    item.AddEntry(NameIndexEntry(static_cast<int32_t>(id), static_cast<int32_t>(reference.getOid()),
                        variant.m_key, variant.m_value));
                    for (uint16_t target : categories) {
                        admin.Insert(target, item);
                        if (own != nullptr)
                            own->Insert(target, item);
                    }
                }
            }
        }
    }
}

bool SmallestUnitExporter::WritePOICategoryTable(
    POICategoryMap& map, OnBFormatConfigSet& set, File& file, std::vector<uint8_t>& table)
{
    const auto categories = map.GetCategories();
    // Two bytes of count and eight per category: with 3 categories the table has 26 bytes, and
    // entry 1 starts at 10 with its category, followed by its section at 12 to 17. Earlier content
    // of table is replaced.
    table.assign(2 + 8 * categories.size(), 0);
    if (categories.size() > 0xFFFF) {
        WK_ASSERTION_FAILED();
        return false;
    }
    OnBByteOrder::WriteU16(table.data(), static_cast<uint16_t>(categories.size()));
    bool ok = true;
    // The section is known only once Export has put the index into the file, so each entry is
    // filled after its export. A failure does not end the loop: the remaining categories are still
    // written and further failures reported, but the result stays false.
    for (size_t i = 0; i < categories.size(); i++) {
        bool failed = false;
        const QVXSection section = categories[i].second->Export(set, file, &failed);
        OnBByteOrder::WriteU16(&table[2 + 8 * i], categories[i].first);
        if (failed || !section.Write(&table[4 + 8 * i])) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
    }
    return ok;
}

// The map must hold the same categories in the same order as when the table was written, because
// entry i is compared with category i. The file must stand at the end of the written data, since
// its current position serves as the upper bound for each section.
bool SmallestUnitExporter::VerifyPOICategoryTable(
    const uint8_t* table, uint32_t available, const POICategoryMap& map, OnBFormatConfigSet& set, File& file)
{
    const auto categories = map.GetCategories();
    // The order of the tests matters: the count may be read only when two bytes are there, and the
    // last test makes sure that all entries lie within the available bytes.
    if (available < 2 || OnBByteOrder::ReadU16(table) != categories.size() || available < 2 + 8 * categories.size()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    uint64_t position = 0;
    if (file.GetPosition(position) != 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < categories.size() && ok; i++) {
        const uint8_t* entry = table + 2 + 8 * i;
        const uint32_t offset = OnBByteOrder::ReadU32(entry + 2);
        const uint32_t size = OnBByteOrder::ReadU16(entry + 6);
        if (offset == 0 && size == 0)
            continue;
        // The sum is formed in 64 bits, so offset 0xFFFFFFF0 with size 0x20 does not wrap to a
        // small number. Passing this test also means that position - offset is not negative and
        // not below size, on which the buffer and the split behind the index rely.
        if (OnBByteOrder::ReadU16(entry) != categories[i].first || offset + static_cast<uint64_t>(size) > position) {
            WK_ASSERTION_FAILED();
            ok = false;
            break;
        }
        // The index and the clusters behind it, up to where the file has been written.
        std::vector<uint8_t> bytes(static_cast<size_t>(position - offset));
        uint32_t read = 0;
        if (file.Seek(offset, FILE_BEGIN) != 0
            || file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &read) != 0 || read != bytes.size()) {
            WK_ASSERTION_FAILED();
            ok = false;
            break;
        }
        std::vector<uint8_t> index;
        // Only the first size bytes are the compressed index. What follows them is handed to the
        // node source as it was read, and the resolver gets its clusters from there.
        if (!CompressionSupport::DecompressArray(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size), index)) {
            WK_ASSERTION_FAILED();
            ok = false;
            break;
        }
        CompressedNameIndexNodeSource source(index.data(), bytes.data() + size, bytes.size() - size);
        OnBSimpleNameIndexResolver resolver(&set, &OnBSimpleNameIndexResolver::NameIndexItemSize);
        const IndexItemCollector<POIIndexItem>& items = *categories[i].second;
        // A key has to give exactly one result. No result means the word was lost, several mean
        // that the index does not separate its keys, and a single one must still match the bytes
        // of the collected item.
        for (int32_t k = 0; k < items.GetCount() && ok; k++) {
            NameIndexSearchResult found;
            resolver.Resolve(items.GetAt(k).GetKey(), index.data(), source, found);
            if (found.GetCount() != 1 || !items.GetAt(k).Matches(set, found.GetBytes().data())) {
                WK_ASSERTION_FAILED();
                ok = false;
            }
        }
    }
    // The loop leaves by break and not by return, so this seek is also reached after a difference
    // and the caller can go on writing at the old position. The returns further up happen before
    // the file has been moved.
    if (file.Seek(static_cast<int64_t>(position), FILE_BEGIN) != 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return ok;
}
