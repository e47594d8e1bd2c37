/*
 * Turns a collector's items into a packed name index, proves it by lookup and writes it to the
 * file. ExportItems drives the sequence: BuildIndex sorts the items, builds the tree, cuts it into
 * clusters and compresses them, then CheckIndex resolves each key against the packed bytes, and
 * the writing starts only if both succeed. The leaf-size callback chosen at construction tells the
 * resolver and the check where a data node ends, so it has to fit the item type.
 */
#include "Projects/QVXCreator/Export/Common/IndexItemCollectorBase.h"

#include "Projects/QVXCreator/Export/Common/CompleteHierarchyTreeBuilder.h"
#include "Projects/QVXCreator/Export/Common/IncompleteHierarchyTreeBuilder.h"
#include "Projects/QVXCreator/Export/Common/QVXOffsetArrayExporter.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthHierarchyExporter.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthIndexItem.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthStandardExporter.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/NameIndexNodeSource.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBSimpleNameIndexResolver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBCityNameIndexDataNodeWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBStreetIndexDataNode.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

const char* const kIndexItemCollectorBaseSource = "IndexItemCollector";

// Position data nodes of the postal-code index: each entry geocoding key 119 bytes, bit 5 of its
// first byte saying another follows.
const uint8_t kPositionMore = 0x20;
const uint8_t kCityMore = 0x08;

// Adds up entries until one lacks the more bit. With 6-byte entries, two flagged and a third not,
// the size goes 6, 12, 18.
uint32_t ChainSize(const uint8_t* entry, uint32_t entrySize, uint8_t moreBit)
{
    // A zero entry size would keep the loop on the same byte, so it counts as an empty chain.
    if (entrySize == 0)
        return 0;
    uint32_t size = entrySize;
    // An index node bounds a chain long before this; the cap only keeps a damaged node finite.
    for (uint32_t entries = 1; (entry[0] & moreBit) != 0 && entries < 0x10000; entries++) {
        entry += entrySize;
        size += entrySize;
    }
    return size;
}

} // namespace

const uint8_t* IndexItemCollectorBase::NextCityEntry(const uint8_t* entry, OnBFormatConfigSet& set)
{
    return entry + OnBCityNameIndexDataNodeWriter::GetEntrySize(set);
}

uint32_t IndexItemCollectorBase::CityEntryChainSize(const uint8_t* entry, OnBFormatConfigSet& set)
{
    return ChainSize(entry, OnBCityNameIndexDataNodeWriter::GetEntrySize(set), kCityMore);
}

uint32_t IndexItemCollectorBase::PositionEntryChainSize(const uint8_t* entry, OnBFormatConfigSet& set)
{
    return ChainSize(entry, set.GetGeocodingConfig()->IndexItemHeadSize(), kPositionMore);
}

// The context arrives as an untyped pointer and is cast back unchecked, so it must point to an
// OnBFormatConfigSet, as CheckIndex passes it.
uint32_t IndexItemCollectorBase::CityLeafSize(void* set, const uint8_t* leaf)
{
    return CityEntryChainSize(leaf, *static_cast<OnBFormatConfigSet*>(set));
}

uint32_t IndexItemCollectorBase::PositionLeafSize(void* set, const uint8_t* leaf)
{
    return PositionEntryChainSize(leaf, *static_cast<OnBFormatConfigSet*>(set));
}

uint32_t IndexItemCollectorBase::StreetLeafSize(void* set, const uint8_t* leaf)
{
    return OnBStreetIndexDataNodeIterator::GetNodeSize(leaf, *static_cast<OnBFormatConfigSet*>(set));
}

bool IndexItemCollectorBase::BuildIndex(
    OnBFormatConfigSet& set, std::vector<VariableKeyLengthIndexItem*> items, PackedNameIndex& packed)
{
    // Both results are reset before the empty test, so a reused packed index or collector keeps
    // nothing from an earlier build.
    packed = PackedNameIndex();
    m_statistics = Statistics();
    if (items.empty())
        return true;
    // The tree builders group neighbours only, so items sharing a prefix must stand together. The
    // vector is a copy, which leaves the caller's order alone.
    std::stable_sort(items.begin(), items.end(), &VariableKeyLengthIndexItem::CompareKeys);
    std::unique_ptr<VariableKeyLengthTreeNode> root;
    if (m_layout.m_builder == IndexLayout::kComplete)
        root = CompleteHierarchyTreeBuilder(m_layout.m_shortcuts).Build(set, items, 0, 0, items.size());
    else
        root = IncompleteHierarchyTreeBuilder().Build(set, items, 0, 0, items.size());
    if (!root)
        return false;

    std::vector<uint8_t> rootCluster;
    std::vector<std::vector<uint8_t>> clusters;
    if (m_layout.m_exporter == IndexLayout::kHierarchy) {
        // The exporter's counters are static and shared by all collectors: they are cleared before
        // the walk, copied into m_statistics after it, then cleared again so that no other index's
        // nodes are counted in.
        VariableKeyLengthHierarchyExporter::ResetStatistics();
        VariableKeyLengthHierarchyExporter exporter(rootCluster, clusters);
        root->Accept(exporter);
        m_statistics.m_inlineNodes = VariableKeyLengthHierarchyExporter::s_internalNodes;
        m_statistics.m_clusters = VariableKeyLengthHierarchyExporter::s_externalNodes;
        m_statistics.m_dataNodes = VariableKeyLengthHierarchyExporter::s_dataNodes;
        VariableKeyLengthHierarchyExporter::ResetStatistics();
    } else {
        VariableKeyLengthStandardExporter::ResetStatistics();
        VariableKeyLengthStandardExporter exporter(rootCluster, clusters);
        root->Accept(exporter);
        m_statistics.m_inlineNodes = VariableKeyLengthStandardExporter::s_inlineNodes;
        m_statistics.m_clusters = VariableKeyLengthStandardExporter::s_clusters;
        m_statistics.m_dataNodes = VariableKeyLengthStandardExporter::s_dataNodes;
        VariableKeyLengthStandardExporter::ResetStatistics();
    }

    // Each cluster compressed on its own, so that a reader loads only the clusters a lookup reaches.
    std::vector<uint32_t> sizes;
    // sizes and m_data grow in the same cluster order; the offset table is made from these
    // compressed sizes, so a changed order in one of them would lead lookups to the wrong cluster.
    // On failure packed may already hold some clusters, so a false result means it must not be
    // used.
    for (const std::vector<uint8_t>& cluster : clusters) {
        std::vector<uint8_t> compressed;
        if (!CompressionSupport::CompressArray(cluster, compressed))
            return false;
        sizes.push_back(static_cast<uint32_t>(compressed.size()));
        packed.m_data.insert(packed.m_data.end(), compressed.begin(), compressed.end());
    }
    std::vector<uint8_t> index;
    if (!QVXOffsetArrayExporter::Export(sizes, 0, index))
        return false;
    // The root cluster follows the offset table directly, and the two are compressed as one block.
    index.insert(index.end(), rootCluster.begin(), rootCluster.end());
    if (!CompressionSupport::CompressArray(index, packed.m_index))
        return false;
    // Moved only after the compression has read it; index is not used again.
    packed.m_plainIndex = std::move(index);
    packed.m_clusterCount = static_cast<uint32_t>(clusters.size());
    m_statistics.m_compressedSize = packed.m_index.size() + packed.m_data.size();
    return true;
}

uint32_t IndexItemCollectorBase::CheckIndex(OnBFormatConfigSet& set,
    const std::vector<VariableKeyLengthIndexItem*>& items, const PackedNameIndex& packed,
    const MatchFunction& matches) const
{
    std::vector<uint8_t> decoded;
    // If the index cannot be decoded no key can be looked up, so all items count as missing.
    if (packed.m_plainIndex.empty() && !CompressionSupport::DecompressArray(packed.m_index, decoded)) {
        AssertionFailed(kIndexItemCollectorBaseSource, 200);
        return static_cast<uint32_t>(items.size());
    }
    // A reference, not a copy: the source and the resolver work on these bytes through the whole
    // loop, so decoded is declared outside the branch.
    const std::vector<uint8_t>& index = packed.m_plainIndex.empty() ? decoded : packed.m_plainIndex;
    CompressedNameIndexNodeSource source(index.data(), packed.m_data.data(), packed.m_data.size());
    OnBSimpleNameIndexResolver resolver(&set, m_leafSize);
    uint32_t missing = 0;
    for (const VariableKeyLengthIndexItem* item : items) {
        NameIndexSearchResult result;
        resolver.Resolve(item->GetKey(), index.data(), source, result);
        const std::vector<uint8_t>& bytes = result.GetBytes();
        // A key that resolves to nothing is counted before its first byte is read below.
        if (result.GetCount() == 0 || bytes.empty()) {
            AssertionFailed(kIndexItemCollectorBaseSource, 215);
            missing++;
            continue;
        }
        const uint32_t size = m_leafSize(&set, bytes.data());
        // The order matters: the size is compared with the bytes at hand before the matcher
        // receives it, so the matcher is not given a node longer than the result. A set bit among
        // the lowest two of the first byte also counts the item as missing.
        if ((bytes[0] & 3) != 0 || size > bytes.size() || !matches(*item, bytes.data(), size)) {
            AssertionFailed(kIndexItemCollectorBaseSource, 221);
            missing++;
        }
    }
    return missing;
}

QVXSection IndexItemCollectorBase::ExportItems(OnBFormatConfigSet& set, File& file,
    const std::vector<VariableKeyLengthIndexItem*>& items, const MatchFunction& matches, bool* failed)
{
    // Cleared first, so that the early return for no items reports success.
    if (failed != nullptr)
        *failed = false;
    if (items.empty())
        return QVXSection();
    PackedNameIndex packed;
    bool ok = BuildIndex(set, items, packed);
    if (ok && CheckIndex(set, items, packed, matches) != 0)
        ok = false;
    uint64_t position = 0;
    // The section stores its position in 32 bits, so a file position past 0xFFFFFFFF fails before
    // anything is written. It is read before the writes because they move it.
    if (ok && (file.GetPosition(position) != 0 || position > 0xFFFFFFFFull))
        ok = false;
    // The index goes first and its data right behind: at position 1000 with a 40-byte index, the
    // data starts at 1040. If the index fails to write, ok is false and the data is skipped.
    for (const std::vector<uint8_t>* part : { &packed.m_index, &packed.m_data }) {
        if (!ok || part->empty())
            continue;
        uint32_t written = 0;
        // A short write counts as a failure even when the call itself reports none.
        if (file.Write(part->data(), static_cast<uint32_t>(part->size()), &written) != 0 || written != part->size()) {
            AssertionFailed(kIndexItemCollectorBaseSource, 250);
            ok = false;
        }
    }
    if (!ok) {
        if (failed != nullptr)
            *failed = true;
        return QVXSection();
    }
    // The section covers the compressed index alone; the data after it is not part of the size.
    return QVXSection(static_cast<uint32_t>(position), static_cast<uint32_t>(packed.m_index.size()));
}
