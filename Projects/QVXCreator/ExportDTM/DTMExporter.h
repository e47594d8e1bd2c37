#pragma once

#include "Projects/QVXCreator/ExportDTM/DTMClusterInfo.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>
#include <vector>

class AppConfig;
class File;
class ReplacementFile;

// Bytes of each part of the terrain file, in the order of the size report.
struct DTMExportSizes {
    uint32_t m_header = 0;
    uint32_t m_configuration = 0;
    uint32_t m_indexHeader = 0;
    uint32_t m_clusters = 0;
    uint32_t m_normals = 0;
    uint32_t m_index = 0;
    uint32_t m_fill = 0;
};

// Writes the terrain file from the terrain model of the open cluster database: the header, the
// configuration record, the height clusters layer by layer (by highest layer), the normal clusters
// they refer to, one R-tree per layer and the index header, padded with 0xFF so that the file
// reaches 8193 bytes behind the last root node. The header is written again with its final values
// at the end, then every height and normal record is read back and compared with the database.
//
// The file is written under a fresh temporary name beside the output ("<path>.part.XXXXXX",
// ReplacementFile) and moved onto the output path only when the run succeeds; a failed run removes
// it and leaves an older file at the path alone, and a path that is no regular file is refused.
//
// Error channel: the result code of Run (the first failure) with its log lines; violated
// preconditions go to the assertion handler and the run goes on.
class DTMExporter {
public:
    enum Result : int32_t {
        ResultOk = 0,
        ResultCannotOpen = -11000,
        ResultEmptyPath = -11001,
        ResultClusters = -11002,
        ResultNormals = -11003,
        ResultIndex = -11004,
        ResultVerifyClusters = -11005,
        ResultVerifyNormals = -11006,
    };

    DTMExporter();
    virtual ~DTMExporter();
    DTMExporter(const DTMExporter&) = delete;
    DTMExporter& operator=(const DTMExporter&) = delete;

    // Writes the terrain file of the job (its export configuration's output path; the name of its
    // cluster database goes into the header). 0 or the first of the Result codes.
    int32_t Run(AppConfig& job);

    // Opens the file on a new temporary beside the output path: 0, ResultEmptyPath or ResultCannotOpen.
    int32_t OpenQVXFile(File& file);
    // The 150-byte header with its initial values (creation time from the clock).
    std::unique_ptr<uint8_t[]> CreateFileHeader();
    // The configuration record; makes the record's N and A the process-wide values and sets L.
    std::vector<uint8_t> CreateConfiguration();
    // Each appends its part at the file's position and updates the header; false on failure.
    bool ExportClusters(File& file, uint8_t* header);
    bool ExportNormalClusters(File& file, uint8_t* header);
    bool ExportIndex(File& file, uint8_t* header);
    // Read every record back through the cluster maps and compare it with the database; the file
    // position is restored.
    bool VerifyDTMClusterBlock(File& file, const uint8_t* header);
    bool VerifyNormalClusterBlock(File& file, const uint8_t* header);
    // The header report (code 0x10000200).
    static void PrintFileHeader(const uint8_t* header);

    // Forgets the job, sets L to 0 and drops the cluster and normal maps.
    void Reset();

    uint32_t GetLayerCount() const { return m_layerCount; }
    const DTMExportSizes& GetSizes() const { return m_sizes; }

protected:
    // The file object the run writes through (closed, named path); tests hand in one that damages
    // what it writes.
    virtual std::unique_ptr<File> CreateOutputFile(const ZtString& path);

private:
    // Creation date and time from the clock, checked by the header's part setters.
    static void SetCreationTime(uint8_t* header);
    void LogClusterEncodings(uint32_t clusters, const uint32_t* encodings, double ratioSum) const;
    // Fills the normal offsets and sizes of every cluster map entry from the normal maps.
    bool LinkNormalClusters();
    // Appends the 0xFF bytes behind the index header; the number appended.
    uint32_t AppendFillBytes(File& file);
    // Sets Content Type and Total File Size and writes the header at offset 0 again.
    void RewriteHeader(File& file, uint8_t* header);

    AppConfig* m_job = nullptr;
    uint32_t m_layerCount = 0;
    uint32_t m_lastIndexNode = 0;
    std::vector<std::unique_ptr<DTMClusterInfoMap>> m_clusterMaps;
    std::vector<std::unique_ptr<DTMNormalClusterInfoMap>> m_normalMaps;
    DTMExportSizes m_sizes;
    // The terrain file being written, from OpenQVXFile to the end of Run.
    std::unique_ptr<ReplacementFile> m_output;
};
