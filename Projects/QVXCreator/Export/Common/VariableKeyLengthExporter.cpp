/*
 * Writes a tree of name index nodes as bytes, with an index node's key entries in front of the
 * data of its children. A node's Accept leads to VisitDataNode, which appends the stored bytes, or
 * to VisitIndexNode, which has WriteIndexNode lay out the entries and call back for each child.
 * ClusterExporter answers that call either with a reference to another cluster or by running a
 * nested exporter on the child, so inline subtrees are written recursively. Child offsets count
 * from the end of the node's key part.
 */
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthExporter.h"

#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthVisitors.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBNameIndex.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <string>

namespace {

const char* const kSource = "VariableKeyLengthExporter";
const size_t kBigDataNode = 8000;
const size_t kLargestDataNode = 65535;

std::string Latin1(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

// Static, so that nested exporters at different depths count into the same total.
int32_t ClusterExporter::s_inlineChildren = 0;
int32_t ClusterExporter::s_dataNodes = 0;

void VariableKeyLengthExporter::VisitDataNode(VariableKeyLengthDataTreeNode& node)
{
    const size_t size = node.GetData().size();
    // 8000 bytes log nothing, 8001 to 65535 a warning, and from 65536 the assertion handler is
    // called too; the bytes are appended in each case.
    if (size > kLargestDataNode) {
        GetLogger()->Print(0x10000080,
            "Insufficient space within data to store all entries for key: %s. Please check, if string should be "
            "removed in OnBRegionalStringSetting!.",
            Latin1(node.GetKey()).c_str());
        AssertionFailed(kSource, 60);
    } else if (size > kBigDataNode) {
        GetLogger()->Print(0x10000100,
            "Very Big datanode for key: %s. Please check, if string should be removed in OnBRegionalStringSetting!.",
            Latin1(node.GetKey()).c_str());
    }
    m_output.insert(m_output.end(), node.GetData().begin(), node.GetData().end());
    CountDataNode();
}

uint32_t VariableKeyLengthExporter::WriteDataReference(
    std::vector<uint8_t>& target, uint32_t clusterNumber, uint64_t entryCount)
{
    const size_t at = target.size();
    target.resize(at + OnBNameIndex::GetDataReferenceSize(clusterNumber), 0);
    // Counts above 16 bits are capped, so 70000 entries are stored as 65535.
    const uint32_t count = entryCount > 0xFFFF ? 0xFFFF : static_cast<uint32_t>(entryCount);
    const uint32_t size = OnBNameIndex::WriteDataReference(&target[at], clusterNumber, count);
    if (OnBNameIndex::GetNodeType(&target[at]) != OnBNameIndex::kDataReference
        || OnBNameIndex::GetReferencedCluster(&target[at]) != clusterNumber)
        AssertionFailed(kSource, 90);
    return size;
}

uint64_t VariableKeyLengthExporter::CountEntries(VariableKeyLengthIndexTreeNode& node)
{
    VariableKeyLengthEntryCounter counter;
    node.Accept(counter);
    return counter.GetCount();
}

void VariableKeyLengthExporter::WriteIndexNode(VariableKeyLengthIndexTreeNode& node, const ChildWriter& writeChild)
{
    const uint32_t children = node.GetChildCount();
    if (children < 1) {
        AssertionFailed(kSource, 110);
        return;
    }
    const size_t position = m_output.size();
    // Room for the largest key part is reserved first, because the space the entries take is known
    // only as they are written.
    m_output.resize(position + node.MaxKeyPartSize(), 0);
    std::vector<uint8_t> dataPart;
    size_t entry = position;
    for (uint32_t i = 0; i < children; i++) {
        // The offset is where this child will start, so it is taken before writeChild appends:
        // children of 10 and 20 bytes get offsets 0 and 10, a third 30.
        const uint32_t offset = static_cast<uint32_t>(dataPart.size());
        node.SetChildOffset(i, offset);
        const bool more = i + 1 < children;
        const uint32_t character = node.GetChild(i)->GetKeyChar();
        entry += i == 0 ? OnBNameIndex::WriteFirstEntry(&m_output[entry], more, offset, character)
                        : OnBNameIndex::WriteNextEntry(&m_output[entry], more, offset, character);
        writeChild(i, dataPart);
    }
    // GetOwnSize must agree with the bytes the entries took, as it decides where the data part
    // begins.
    const size_t keyPart = node.GetOwnSize();
    if (entry - position != keyPart)
        AssertionFailed(kSource, 130);
    m_output.resize(position + keyPart);
    m_output.insert(m_output.end(), dataPart.begin(), dataPart.end());

    // Read the entries back.
    const uint8_t* start = &m_output[position];
    if (OnBNameIndex::GetFirstEntryOffset(start) != node.GetChildOffset(0))
        AssertionFailed(kSource, 140);
    const uint8_t* at = start + OnBNameIndex::GetStoredFirstEntrySize(start);
    bool more = OnBNameIndex::FirstEntryHasMore(start);
    for (uint32_t i = 1; i < children; i++) {
        if (!more || OnBNameIndex::GetNextEntryOffset(at) != node.GetChildOffset(i))
            AssertionFailed(kSource, 146);
        more = OnBNameIndex::NextEntryHasMore(at);
        at += OnBNameIndex::GetStoredNextEntrySize(at);
    }
    if (more || at != start + keyPart)
        AssertionFailed(kSource, 151);
}

void ClusterExporter::VisitIndexNode(VariableKeyLengthIndexTreeNode& node)
{
    uint64_t entries = 0;
    bool counted = false;
    WriteIndexNode(node, [&](uint32_t i, std::vector<uint8_t>& dataPart) {
        VariableKeyLengthTreeNode* child = node.GetChild(i);
        if (node.IsOutsourced(i)) {
            // The position in the list is the cluster number: the third child in it is cluster 2,
            // and reordering the list would change the references.
            const auto found = std::find(m_outsourced.begin(), m_outsourced.end(), child);
            uint32_t number = 0;
            if (found == m_outsourced.end())
                AssertionFailed("ClusterExporter", 180);
            else
                number = static_cast<uint32_t>(found - m_outsourced.begin());
            // The count covers this whole node, not just the child, so one count serves the
            // references of its other outsourced children too.
            if (!counted)
                entries = CountEntries(node);
            counted = true;
            WriteDataReference(dataPart, number, entries);
            return;
        }
        std::vector<uint8_t> bytes;
        // The nested exporter writes to its own buffer but gets the same list, so cluster numbers
        // agree at each depth.
        ClusterExporter nested(bytes, m_clusters, m_outsourced);
        child->Accept(nested);
        dataPart.insert(dataPart.end(), bytes.begin(), bytes.end());
        s_inlineChildren++;
    });
}
