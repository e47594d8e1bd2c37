/*
 * Builds R-trees over made-up cluster rectangles, lets the receiver write the nodes to a real file
 * and reads the bytes back. The builder hands its nodes to the receiver, which finds a leaf
 * entry's cluster in the map through ref and writes the offsets and sizes of that cluster's
 * records. Three clusters give a single leaf that is also the root; 256 give two leaves below an
 * inner root at the end of the file.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/QVXCreator/ExportDTM/DTMRTreeNodeReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dtmr_tree_node_receiver_test {

TEST(DTMRTreeNodeReceiver, LeavesCarryTheClusterRecordsAndTheRootComesLast)
{
    AssertionRecorder asserts;
    TempFolder folder { "dtm-rtree" };
    for (uint32_t count : { 3u, 256u }) {
        const std::string path = folder.file("index" + std::to_string(count));
        File file(
            ZtString::FromUtf8(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(0, file.Open());
        // With 100 bytes in front, a node offset counted from the first node instead of the start
        // of the file would fail the checks.
        const std::vector<uint8_t> lead(100, 0xEE);
        uint32_t written = 0;
        file.Write(lead.data(), 100, &written);

        DTMClusterInfoMap clusters;
        std::vector<RTreeEntry> entries;
        // The record offsets and the rectangle's position derive from the id, so a leaf entry can
        // be traced back to its cluster. The map key is id + 50, which shows that ref is a key and
        // not a position in entries.
        for (uint32_t id = 0; id < count; id++) {
            DTMClusterInfo info;
            info.m_heightOffset = 1000 + id;
            info.m_heightSize = 40 + id;
            info.m_normalOffset = 9000 + id;
            info.m_normalSize = 12;
            const int32_t left = static_cast<int32_t>(10 * id);
            // left, top, right, bottom
            info.m_rect[0] = left;
            info.m_rect[1] = 20;
            info.m_rect[2] = left + 10;
            info.m_rect[3] = 10;
            clusters[id + 50] = info;
            RTreeEntry entry;
            entry.x0 = left;
            entry.y0 = 10;
            entry.x1 = left + 10;
            entry.y1 = 20;
            entry.ref = id + 50;
            entries.push_back(entry);
        }
        DTMRTreeNodeReceiver receiver;
        receiver.Reset();
        receiver.SetFile(&file);
        receiver.SetClusters(&clusters);
        RTreeBuilder builder(&receiver, DTMRTreeNodeReceiver::kLeafCapacity);
        const uint32_t levels = builder.Build(entries.data(), static_cast<uint32_t>(entries.size()));
        file.Close();
        EXPECT_EQ(0u, asserts.Count());

        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (count == 3) {
            EXPECT_EQ(1u, levels);
            EXPECT_EQ(100u, receiver.GetLastNodeOffset());
            EXPECT_EQ(4u + 32 * 3, receiver.GetLastNodeSize());
            ASSERT_EQ(100u + 4 + 32 * 3, bytes.size());
            // Each entry: the rectangle left, bottom, right, top and the cluster's records.
            for (uint32_t k = 0; k < 3; k++) {
                const uint8_t* e = &bytes[104 + 32 * k];
                // The order of entries within a leaf is not assumed: the id comes from the height
                // offset, 1002 giving 2, and the other fields are checked against it.
                const uint32_t id = OnBByteOrder::ReadU32(e + 16) - 1000;
                EXPECT_EQ(static_cast<int32_t>(10 * id), OnBByteOrder::ReadI32(e));
                EXPECT_EQ(10, OnBByteOrder::ReadI32(e + 4));
                EXPECT_EQ(20, OnBByteOrder::ReadI32(e + 12));
                EXPECT_EQ(40 + id, OnBByteOrder::ReadU32(e + 20));
                EXPECT_EQ(9000 + id, OnBByteOrder::ReadU32(e + 24));
            }
        } else {
            EXPECT_EQ(2u, levels);
            EXPECT_EQ(2u, receiver.GetLeafNodeCount());
            EXPECT_EQ(1u, receiver.GetInnerNodeCount());
            EXPECT_EQ(44u, receiver.GetLastNodeSize());
            ASSERT_EQ(receiver.GetLastNodeOffset() + 44, bytes.size());
            const uint8_t* root = &bytes[receiver.GetLastNodeOffset()];
            EXPECT_EQ(2u, OnBByteOrder::ReadU32(root));
            // The first child is the first leaf, right behind the lead bytes; the second follows it.
            const uint32_t first = OnBByteOrder::ReadU32(root + 20);
            const uint32_t second = OnBByteOrder::ReadU32(root + 40);
            EXPECT_EQ(100u, std::min(first, second));
            // The leaf at byte 100 starts with its entry count; with 128 entries the next leaf
            // would start at 100 + 4 + 4096 = 4200.
            EXPECT_EQ(100u + 4 + 32 * OnBByteOrder::ReadU32(&bytes[100]), std::max(first, second));
            // Inner entries keep left, top, right, bottom.
            EXPECT_EQ(20, OnBByteOrder::ReadI32(root + 8));
            EXPECT_EQ(10, OnBByteOrder::ReadI32(root + 16));
        }
    }
}

} // namespace dtmr_tree_node_receiver_test
