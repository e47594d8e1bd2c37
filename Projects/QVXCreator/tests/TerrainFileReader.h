#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMNormalCluster.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Reads a written terrain file the way a device does: the header's fields, the index header and a
// layer's R-tree searched by rectangle down to the leaf entries. Reads outside the file give 0.
// CheckClusters compares it with the terrain model of the open cluster database.
namespace terrain_file {

// A leaf entry: the cluster's rectangle (left, bottom, right, top) and where its records lie.
struct LeafEntry {
    int32_t rect[4] = { 0, 0, 0, 0 };
    uint32_t heightOffset = 0;
    uint32_t heightSize = 0;
    uint32_t normalOffset = 0;
    uint32_t normalSize = 0;
};

class Reader {
public:
    bool Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return bytes.size() >= 150;
    }

    uint32_t U16(uint64_t at) const { return at + 2 <= bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : 0; }
    uint32_t U32(uint64_t at) const
    {
        return at + 4 <= bytes.size() ? U16(at) | (static_cast<uint32_t>(U16(at + 2)) << 16) : 0;
    }
    int32_t I32(uint64_t at) const { return static_cast<int32_t>(U32(at)); }
    const uint8_t* At(uint64_t at) const { return at < bytes.size() ? bytes.data() + at : nullptr; }

    uint32_t IndexHeader() const { return U32(124); }
    uint32_t Layers() const { return U16(IndexHeader()); }
    uint32_t Levels(uint32_t layer) const { return U32(IndexHeader() + 4 + 12 * layer); }
    uint32_t Root(uint32_t layer) const { return U32(IndexHeader() + 8 + 12 * layer); }
    uint32_t RootSize(uint32_t layer) const { return U32(IndexHeader() + 12 + 12 * layer); }

    // The leaf entries of the layer whose rectangles overlap (left, bottom, right, top).
    std::vector<LeafEntry> Search(uint32_t layer, const int32_t* rect) const
    {
        std::vector<LeafEntry> found;
        if (Levels(layer) != 0)
            Visit(Root(layer), Levels(layer), rect, found);
        return found;
    }

    std::vector<uint8_t> bytes;

private:
    static bool Overlaps(int32_t left, int32_t bottom, int32_t right, int32_t top, const int32_t* rect)
    {
        return left <= rect[2] && rect[0] <= right && bottom <= rect[3] && rect[1] <= top;
    }

    void Visit(uint32_t node, uint32_t level, const int32_t* rect, std::vector<LeafEntry>& found) const
    {
        const uint32_t count = U32(node);
        for (uint32_t k = 0; k < count && k < 409; k++) {
            if (level == 1) {
                const uint64_t e = node + 4 + 32ull * k;
                LeafEntry entry;
                for (int i = 0; i < 4; i++)
                    entry.rect[i] = I32(e + 4 * i);
                entry.heightOffset = U32(e + 16);
                entry.heightSize = U32(e + 20);
                entry.normalOffset = U32(e + 24);
                entry.normalSize = U32(e + 28);
                if (Overlaps(entry.rect[0], entry.rect[1], entry.rect[2], entry.rect[3], rect))
                    found.push_back(entry);
            } else {
                // Inner entries keep left, top, right, bottom.
                const uint64_t e = node + 4 + 20ull * k;
                if (Overlaps(I32(e), I32(e + 12), I32(e + 8), I32(e + 4), rect))
                    Visit(U32(e + 16), level - 1, rect, found);
            }
        }
    }
};

// What CheckClusters found: the first fault (empty when there is none) and what the records add up to.
struct ClusterSummary {
    std::string fault;
    size_t clusters = 0;
    std::set<uint32_t> heightRecords;
    // Height record offset -> the cluster's highest layer.
    std::map<uint32_t, int32_t> highestLayerAt;
    // (level, normal index) -> normal record offset, and the number of leaf entries naming another.
    std::map<std::pair<int32_t, int32_t>, uint32_t> normalRecords;
    size_t normalMismatches = 0;
    // left, bottom, right, top
    int32_t united[4] = { 1 << 30, 1 << 30, -(1 << 30), -(1 << 30) };
    uint32_t largestHeight = 0;
    uint32_t largestNormal = 0;
};

// Every cluster of the database must be found by its rectangle in the R-tree of each layer of its
// range, each entry naming one height record that decodes to the cluster's heights and level, and a
// normal record (behind the height records, before the index) that decodes to the integers of the
// cluster's normal cluster. Sets N and A from the file's configuration record.
inline ClusterSummary CheckClusters(const Reader& file)
{
    ClusterSummary summary;
    const uint32_t n = file.U16(152);
    OnBDTMClusterWriter::SetClusterSize(n);
    OnBDTMClusterWriter::SetHeightQuantum(static_cast<int16_t>(file.U16(154)));
    const uint32_t firstIndexNode = file.Layers() == 0 ? 0 : file.IndexHeader();
    dbCursor<DbDTMCluster> clusters;
    clusters.select();
    for (DbDTMCluster* cluster = clusters.get(); cluster != nullptr && summary.fault.empty();
         cluster = clusters.next()) {
        const std::string name = "cluster " + std::to_string(cluster->m_clusterID);
        summary.clusters++;
        const int32_t* rect = cluster->m_wgsRect.boundary;
        for (int i = 0; i < 4; i++)
            summary.united[i] = i < 2 ? std::min(summary.united[i], rect[i]) : std::max(summary.united[i], rect[i]);
        uint32_t heightOffset = 0;
        for (uint32_t layer = cluster->m_minLayer; layer <= cluster->m_maxLayer && summary.fault.empty(); layer++) {
            LeafEntry match;
            bool found = false;
            for (const LeafEntry& entry : file.Search(layer, rect)) {
                if (std::equal(entry.rect, entry.rect + 4, rect)
                    && (heightOffset == 0 || entry.heightOffset == heightOffset)) {
                    match = entry;
                    found = true;
                }
            }
            const std::string where = name + " layer " + std::to_string(layer);
            if (!found || file.At(match.heightOffset + uint64_t(match.heightSize) - 1) == nullptr) {
                summary.fault = where + ": no entry";
                break;
            }
            heightOffset = match.heightOffset;
            const uint8_t* record = file.At(match.heightOffset);
            std::vector<int16_t> heights(n * n, -1);
            if (!OnBDTMCluster::DecodeHeights(record, heights.data()) || heights.size() != cluster->m_heights.size()
                || !std::equal(heights.begin(), heights.end(), cluster->m_heights.get()))
                summary.fault = where + ": heights differ";
            else if (OnBDTMCluster::GetDiscretizationLevel(record) != cluster->m_discretizationLevel
                || record[32] >> 5 != 5)
                summary.fault = where + ": byte 32";
            summary.largestHeight = std::max(summary.largestHeight, match.heightSize);

            dbCursor<DbDTMNormalCluster> normal;
            dbQuery query;
            query = "m_discretizationLayer = ", int32_t(cluster->m_discretizationLevel),
            " and m_latitudeIndex = ", cluster->m_normalPatchIdx;
            const uint8_t* normalRecord = file.At(match.normalOffset);
            if (normal.select(query) != 1 || normalRecord == nullptr || match.normalOffset < match.heightOffset
                || match.normalOffset + match.normalSize > firstIndexNode) {
                summary.fault = where + ": no normal record";
                break;
            }
            if (OnBDTMNormalCluster::GetSize(normalRecord, n) != match.normalSize || normalRecord[1] >> 4 != 0xC)
                summary.fault = where + ": normal record size or header";
            const dbArray<int32_t>* sources[4]
                = { &normal->m_sinTheta, &normal->m_cosTheta, &normal->m_sinPhi, &normal->m_cosPhi };
            const uint8_t* block = normalRecord + 2;
            for (uint32_t a = 0; a < 4 && block != nullptr; a++) {
                const auto array = static_cast<OnBDTMNormalEncoding::Array>(a);
                std::vector<int32_t> values(n, 0);
                block = OnBDTMNormalCluster::Decode(
                    array, OnBDTMNormalCluster::GetEncoding(normalRecord, array), block, values.data(), n);
                if (sources[a]->size() != n || !std::equal(values.begin(), values.end(), sources[a]->get()))
                    summary.fault = where + ": normal array " + std::to_string(a) + " differs";
            }
            const auto key = std::make_pair(int32_t(cluster->m_discretizationLevel), cluster->m_normalPatchIdx);
            if (summary.normalRecords.emplace(key, match.normalOffset).first->second != match.normalOffset)
                summary.normalMismatches++;
            summary.largestNormal = std::max(summary.largestNormal, match.normalSize);
        }
        summary.heightRecords.insert(heightOffset);
        summary.highestLayerAt[heightOffset] = cluster->m_maxLayer;
    }
    return summary;
}

} // namespace terrain_file
