/*
 * Builds a B-tree from keys and a flat payload array, then reads it back from the file.
 * BTreeBuilder arranges the items and hands finished nodes to SimplifiedBTreeWriter, which puts
 * them in the file. The height and root offset from that pass then open a resolver, which looks up
 * each key. The result is filled even when a check fails, so callers must test the return value
 * first.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/SimplifiedBTreeBuilder.h"

#include "Projects/QVXCreator/Export/ExportGeocoding/SimplifiedBTreeWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/SyncQVXCache.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSimplifiedBTreeResolver.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstring>

uint32_t SimplifiedBTreeBuilder::LeafCapacity(uint32_t payloadSize)
{
    // The 4 bytes taken off are the leaf's item count; each item is a 4-byte key and its payload,
    // so 12 bytes for an 8-byte payload.
    return (OnBSimplifiedBTreeResolver::kNodeSize - 4) / (4 + payloadSize);
}

bool SimplifiedBTreeBuilder::Write(File* file, const std::vector<int32_t>& keys, const std::vector<uint8_t>& payloads,
    uint32_t payloadSize, const char* typeName, Result& result)
{
    result = Result();
    if (file == nullptr || payloads.size() != keys.size() * payloadSize) {
        WK_ASSERTION_FAILED();
        return false;
    }
    std::vector<BTreeItem> items(keys.size());
    for (size_t i = 0; i < keys.size(); i++) {
        items[i].m_key = static_cast<uint32_t>(keys[i]);
        // The value is the item's index, by which the writer finds the payload.
        items[i].m_value = static_cast<uint32_t>(i);
    }
    SimplifiedBTreeWriter writer(file, payloads.data(), payloadSize);
    BTreeBuilder builder(&writer, kFanOut, LeafCapacity(payloadSize), OnBSimplifiedBTreeResolver::kNodeSize, true);
    result.m_height = builder.Build(items.data(), static_cast<uint32_t>(items.size()));
    result.m_root = writer.GetLastNodeOffset();
    if (writer.HasFailed())
        return false;

    SyncQVXCache cache(file);
    BlockAddress root;
    root.m_base = OnBSimplifiedBTreeResolver::kFileIdentifier;
    root.m_offset = result.m_root;
    root.m_size = OnBSimplifiedBTreeResolver::kNodeSize;
    OnBSimplifiedBTreeResolver resolver(
        &cache, result.m_height, OnBSimplifiedBTreeResolver::kNodeSize, root, payloadSize);
    std::vector<uint8_t> payload(payloadSize);
    bool ok = true;
    for (size_t i = 0; i < keys.size(); i++) {
        bool found = false;
        const int32_t status = resolver.Resolve(keys[i], payload.data(), found);
        cache.ReleaseAll();
        // Items sharing a key but not a payload cannot both pass, so such duplicates fail here.
        if (status != 0 || !found || std::memcmp(payload.data(), payloads.data() + i * payloadSize, payloadSize) != 0) {
            GetLogger()->Print(0x10000100, "Error writing '%s'-BTree for Item with Key '%d'.", typeName, keys[i]);
            WK_ASSERTION_FAILED();
            ok = false;
        }
    }
    return ok;
}
