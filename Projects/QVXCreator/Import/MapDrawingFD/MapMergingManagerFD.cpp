/*
 * Groups the features of a layer into sets that become one polygon each. Init gives each mergeable
 * feature the index of the first merge key it matches and sorts the entries by that class, and
 * GetNextMergeSet then takes one set per call from the front of the sorted list. The entries
 * handed out form a growing prefix, which is the state shared between the calls. Init must have
 * succeeded first, because the search for partners relies on the classes lying together.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"

#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MergeKey.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const uint32_t kSummaryCode = 0x10000004;
const uint32_t kReadErrorCode = 0x10000008;
const char* const kSourceFile = "MapMergingManagerFD.cpp";

// Every text of a is among b's texts, and both hold as many.
bool SameTexts(const WkArrayExtL<GDFName>* a, const WkArrayExtL<GDFName>* b)
{
    // A null list counts as an empty one, and the order of the texts does not matter.
    const int32_t countA = a != nullptr ? a->GetSize() : 0;
    const int32_t countB = b != nullptr ? b->GetSize() : 0;
    if (countA != countB)
        return false;
    for (int32_t i = 0; i < countA; i++) {
        const ZtString text = (*a)[i].GetText();
        bool found = false;
        for (int32_t j = 0; j < countB && !found; j++)
            found = (*b)[j].GetText() == text;
        if (!found)
            return false;
    }
    return true;
}

} // namespace

MapMergingManagerFD::~MapMergingManagerFD()
{
}

bool MapMergingManagerFD::IsMergeable(AreaFeatureProxyFI*)
{
    return false;
}

bool MapMergingManagerFD::CanMerge(
    AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB)
{
    return HaveSameNames(featureA, featureB, classA, classB);
}

bool MapMergingManagerFD::IgnoreNames(AreaFeatureProxyFI*)
{
    return false;
}

AreaFeatureProxyFI* MapMergingManagerFD::CreateProxy()
{
    return m_proxyFactory != nullptr ? m_proxyFactory->CreateAreaFeatureProxy() : nullptr;
}

MergeKey* MapMergingManagerFD::CreateKey(AreaFeatureProxyFI* feature)
{
    std::unique_ptr<MergeKey> key(new MergeKey());
    return key->Assign(feature) ? key.release() : nullptr;
}

bool MapMergingManagerFD::LoadFeature(AreaFeatureProxyFI* proxy, uint32_t feature)
{
    FeatureProxyFD<DbAreaFeature>* holder = AsFeatureProxy<DbAreaFeature>(proxy);
    if (holder == nullptr)
        return false;
    // A database exception becomes a plain false, so callers have one failure path for unreadable
    // features.
    try {
        return holder->MoveTo(dbReference<DbAreaFeature>(feature)) != nullptr;
    } catch (const dbException&) {
        return false;
    }
}

bool MapMergingManagerFD::Init(const MapFeatureIdList& features, const MapLayerConfigurationAreas* areaConfiguration)
{
    Logger* logger = GetLogger();
    logger->Print(kSummaryCode, "Initializing merging manager with %d area features ...", features.GetSize());
    // Reset also clears the configuration, so it has to come before the assignment below.
    Reset();
    if (areaConfiguration == nullptr)
        WK_ASSERTION_FAILED();
    m_areaConfiguration = areaConfiguration;
    std::unique_ptr<AreaFeatureProxyFI> proxy(CreateProxy());
    std::vector<std::unique_ptr<MergeKey>> keys;
    uint32_t singles = 0;
    bool ok = true;
    for (int32_t i = 0; i < features.GetSize(); i++) {
        if (!LoadFeature(proxy.get(), features[i])) {
            logger->Print(kReadErrorCode, "%s, line %d, could not access area feature with oid %u.", kSourceFile,
                __LINE__, features[i]);
            ok = false;
            break;
        }
        Entry entry;
        entry.m_feature = features[i];
        if (IsMergeable(proxy.get())) {
            const bool ignoreNames = IgnoreNames(proxy.get());
            // The class number is the position of the first matching key. Features with keys A, B,
            // A get the classes 0, 1, 0, the third one finding the key made for the first.
            size_t k = 0;
            while (k < keys.size() && !keys[k]->Matches(proxy.get(), ignoreNames))
                k++;
            if (k == keys.size()) {
                MergeKey* key = CreateKey(proxy.get());
                if (key == nullptr) {
                    logger->Print(kReadErrorCode, "%s, line %d, could not access area feature with oid %u.",
                        kSourceFile, __LINE__, features[i]);
                    ok = false;
                    break;
                }
                keys.emplace_back(key);
            }
            entry.m_class = static_cast<int32_t>(k);
        } else {
            entry.m_class = kSingle;
            singles++;
        }
        m_entries.Add(entry);
    }
    proxy.reset();
    logger->Print(kSummaryCode, "... finished initialization of merging manager:");
    logger->Print(kSummaryCode, "     => %d merging class%s, %u single features", static_cast<int32_t>(keys.size()),
        keys.size() == 1 ? "" : "es", singles);
    keys.clear();
    if (ok) {
        // Brings each class together, with the singles in front since kSingle is -2: classes 0,
        // -2, 1, 0 become -2, 0, 0, 1. The sort is stable, so features of a class keep the order
        // of the input list.
        Entry* entries = m_entries.GetData();
        std::stable_sort(entries, entries + m_entries.GetSize(),
            [](const Entry& a, const Entry& b) { return a.m_class < b.m_class; });
    }
    return ok;
}

bool MapMergingManagerFD::GetNextMergeSet(MapFeatureIdList& set)
{
    if (m_areaConfiguration == nullptr)
        WK_ASSERTION_FAILED();
    set.RemoveAll();
    // m_consumed is the index of the last entry handed out, -1 at the start, so the increment
    // gives the entry that opens the next set.
    const int32_t current = ++m_consumed;
    m_position = current;
    if (current >= m_entries.GetSize()) {
        // Held at the list's size, so further calls come here again and return an empty set.
        m_consumed = m_entries.GetSize();
        for (int32_t i = 0; i < m_entries.GetSize(); i++) {
            if (m_entries[i].m_class != kHandedOut)
                GetLogger()->Print(
                    0x10000080, "WARNING: MapMergingManagerFD seems to have skipped area feature [%d] in the list", i);
        }
        return true;
    }
    Entry& entry = m_entries[current];
    if (entry.m_class == kSingle) {
        set.Add(entry.m_feature);
        entry.m_class = kHandedOut;
        return true;
    }
    // Two proxies, because CanMerge needs both features at once. The first one stays on the
    // feature that opens the set, so candidates are compared with that one and not with each
    // other.
    std::unique_ptr<AreaFeatureProxyFI> first(CreateProxy());
    std::unique_ptr<AreaFeatureProxyFI> candidate(CreateProxy());
    if (!LoadFeature(first.get(), entry.m_feature))
        return false;
    set.Add(entry.m_feature);
    const int32_t mergingClass = entry.m_class;
    bool ok = true;
    // With a, b, c, d of one class from position 4, where c and d merge with a but b does not, the
    // swaps give a, c, d, b and leave m_consumed at 6. The next call starts with b at 7. Swaps
    // stay inside the class, so the run remains unbroken for the entries left over.
    for (int32_t j = current + 1; j < m_entries.GetSize() && m_entries[j].m_class == mergingClass; j++) {
        if (!LoadFeature(candidate.get(), m_entries[j].m_feature)) {
            ok = false;
            break;
        }
        if (!CanMerge(first.get(), candidate.get(), mergingClass, m_entries[j].m_class))
            continue;
        set.Add(m_entries[j].m_feature);
        m_entries[j].m_class = kHandedOut;
        // The merged entry joins the prefix; the entry it displaces was tested already.
        ++m_consumed;
        std::swap(m_entries[j], m_entries[m_consumed]);
    }
    m_entries[current].m_class = kHandedOut;
    return ok;
}

void MapMergingManagerFD::Reset()
{
    m_entries.RemoveAll();
    m_position = 0;
    m_consumed = -1;
    m_areaConfiguration = nullptr;
}

bool MapMergingManagerFD::HaveSameNames(
    AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB)
{
    // Negative classes stand for single and handed out entries, which do not merge even when they
    // are equal.
    if (classA != classB || classA < 0)
        return false;
    if (IgnoreNames(featureA))
        return true;
    FeatureProxyFD<DbAreaFeature>* a = AsFeatureProxy<DbAreaFeature>(featureA);
    FeatureProxyFD<DbAreaFeature>* b = AsFeatureProxy<DbAreaFeature>(featureB);
    if (a == nullptr || b == nullptr)
        return false;
    return SameTexts(a->GetOfficialNames(), b->GetOfficialNames())
        && SameTexts(a->GetAlternateNames(), b->GetAlternateNames());
}
