#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBSimpleNameIndexResolver.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/NameIndexNodeSource.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const int32_t kDepthBeyondName = 64;

// An alternative entry of a branch node, decoded where it is stored.
struct Alternative {
    uint32_t character;
    uint32_t childOffset;
    uint32_t size;
    bool more;
};

Alternative ReadAlternative(const uint8_t* entry)
{
    const bool narrow = (entry[0] & 0x01) != 0;
    const bool entryLong = (entry[0] & 0x04) != 0;
    const uint32_t value = entryLong ? OnBByteOrder::ReadU24(entry) : OnBByteOrder::ReadU16(entry);
    const uint32_t valueSize = entryLong ? 3 : 2;
    const uint32_t character = narrow ? entry[valueSize] : OnBByteOrder::ReadU16(entry + valueSize);
    return Alternative { character, value >> 3, valueSize + (narrow ? 1u : 2u), (entry[0] & 0x02) != 0 };
}

} // namespace

void NameIndexSearchResult::Append(const uint8_t* item, uint32_t size)
{
    if (m_bytes.size() + size > m_bytes.capacity())
        m_bytes.reserve((m_bytes.size() + size + 127) / 128 * 128);
    m_bytes.insert(m_bytes.end(), item, item + size);
    m_count++;
}

uint32_t OnBSimpleNameIndexResolver::NameIndexItemSize(void* formatConfigSet, const uint8_t* leaf)
{
    OnBFormatConfigGeocoding& geocoding = *static_cast<OnBFormatConfigSet*>(formatConfigSet)->GetGeocodingConfig();
    const uint32_t itemSize = geocoding.NameIndexItemSize();
    const uint32_t extensionSize = geocoding.NameIndexExtensionSize();
    uint32_t size = itemSize;
    if ((leaf[0] & 0x04) != 0 && extensionSize > 0) {
        const uint8_t* extension = leaf + itemSize;
        for (;;) {
            size += extensionSize;
            if ((extension[0] & 0x01) == 0)
                break;
            extension += extensionSize;
        }
    }
    return size;
}

void OnBSimpleNameIndexResolver::Resolve(
    const ZtString& name, const uint8_t* indexBlock, NameIndexNodeSource& nodeSource, NameIndexSearchResult& result)
{
    m_nodeSource = &nodeSource;
    const uint32_t blobs = OnBByteOrder::ReadU16(indexBlock);
    const uint8_t* root = indexBlock + (blobs == 0 ? 2 : 2 + 4 * (static_cast<uint64_t>(blobs) + 1));
    Walk(root, name, 0, result);
    m_nodeSource = nullptr;
}

void OnBSimpleNameIndexResolver::Walk(
    const uint8_t* node, const ZtString& name, int32_t position, NameIndexSearchResult& result)
{
    if (position > name.GetLength() + kDepthBeyondName) {
        AssertionFailed("OnBSimpleNameIndexResolver", 80);
        return;
    }
    for (uint32_t redirects = 0; node != nullptr && (node[0] & 3) == 1; redirects++) {
        if (redirects > 1000) {
            AssertionFailed("OnBSimpleNameIndexResolver", 85);
            return;
        }
        const bool longForm = (node[0] & 0x04) != 0;
        const uint32_t value = longForm ? OnBByteOrder::ReadU24(node) : OnBByteOrder::ReadU16(node);
        node = m_nodeSource->GetNode(value >> 3);
    }
    if (node == nullptr)
        return;
    const uint32_t type = node[0] & 3;
    if (type == 0) {
        result.Append(node, m_leafSize(m_context, node));
        return;
    }
    const bool alternatives = (node[0] & 0x04) != 0;
    const bool longForm = (node[0] & 0x08) != 0;
    const uint32_t value = longForm ? OnBByteOrder::ReadU24(node) : OnBByteOrder::ReadU16(node);
    const uint32_t valueSize = longForm ? 3 : 2;
    const uint32_t character = type == 2 ? node[valueSize] : OnBByteOrder::ReadU16(node + valueSize);
    const uint32_t headSize = valueSize + (type == 2 ? 1 : 2);

    // The alternatives are read twice where they are stored, once for where the children start
    // and once to follow those that match: a list of them cost two allocations a node, and the
    // read-back check of every index walks each of its keys from the root.
    const uint8_t* const firstAlternative = node + headSize;
    const uint8_t* children = firstAlternative;
    for (bool more = alternatives; more;) {
        const Alternative entry = ReadAlternative(children);
        children += entry.size;
        more = entry.more;
    }
    const uint32_t wanted = position < name.GetLength() ? name.GetAt(position).Unicode() : 0;
    if (character == wanted)
        Walk(children + (value >> 4), name, position + 1, result);
    if (!alternatives)
        return;
    for (const uint8_t* at = firstAlternative;;) {
        const Alternative entry = ReadAlternative(at);
        if (entry.character == wanted)
            Walk(children + entry.childOffset, name, position + 1, result);
        if (!entry.more)
            break;
        at += entry.size;
    }
}
