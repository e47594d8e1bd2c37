/*
 * Packs the sines and cosines of a normal cluster into one record and proves the record by
 * decoding it again. Export copies the four source arrays, tries every encoding on each, writes
 * the smallest blocks one behind the other after a 2-byte header that names the encodings, and
 * then compares the result with the source. The comparison works on the float normals first and
 * goes down to the integers only to explain a difference. Counters and the last result stay in the
 * object across clusters, as does the scratch buffer, so one object must not encode from two
 * threads at once.
 */
#include "Projects/QVXCreator/ExportDTM/DTMNormalClusterExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMNormalCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cmath>

namespace {

const uint32_t kNormalExportLog = 0x10000200;

const char* NormalExportComponent(uint32_t c)
{
    return c == 0 ? "x" : (c == 1 ? "y" : "z");
}

} // namespace

// Any array value other than the three tested ones selects sin(Theta). Source values beyond the
// first n are ignored.
std::vector<int32_t> DTMNormalClusterExporter::SourceArray(
    const DbDTMNormalCluster& cluster, OnBDTMNormalEncoding::Array array, uint32_t n)
{
    const dbArray<int32_t>* source = &cluster.m_sinTheta;
    if (array == OnBDTMNormalEncoding::kCosTheta)
        source = &cluster.m_cosTheta;
    else if (array == OnBDTMNormalEncoding::kSinPhi)
        source = &cluster.m_sinPhi;
    else if (array == OnBDTMNormalEncoding::kCosPhi)
        source = &cluster.m_cosPhi;
    std::vector<int32_t> values(n, 0);
    if (source->size() < n)
        WK_ASSERTION_FAILED();
    for (uint32_t i = 0; i < n && i < source->size(); i++)
        values[i] = (*source)[i];
    return values;
}

// Tries each encoding in the scratch buffer and copies to destination only when the block beats
// the best so far, so destination needs room for the first block that applies, not just for the
// smallest. When nothing applies, id keeps the caller's value.
uint32_t DTMNormalClusterExporter::Encode(
    OnBDTMNormalEncoding::Array array, const int32_t* values, uint8_t* destination, uint32_t& id)
{
    const uint32_t n = OnBDTMClusterWriter::GetClusterSize();
    m_candidate.assign(16 * n + 2, 0);
    uint32_t best = 0;
    for (uint32_t encoding = 0; encoding < OnBDTMNormalEncoding::kCount; encoding++) {
        // Each attempt starts from zero bytes instead of the remains of the previous one.
        std::fill(m_candidate.begin(), m_candidate.end(), 0);
        const uint32_t size = OnBDTMNormalClusterWriter::Encode(array, encoding, values, n, m_candidate.data());
        // Size 0 means that the encoding cannot represent the values. The strict comparison keeps
        // the lower id on a tie: if successive ids give 0, 40, 24 and 24 bytes, id 2 wins with 24.
        if (size != 0 && (best == 0 || size < best)) {
            std::copy(m_candidate.begin(), m_candidate.begin() + size, destination);
            id = encoding;
            best = size;
        }
    }
    return best;
}

// The position in arrays doubles as the OnBDTMNormalEncoding::Array value, so this order must
// agree with the enumeration. After a failure the record may already hold earlier blocks and their
// ids, and must not be used.
uint32_t DTMNormalClusterExporter::EncodeNormals(
    const int32_t* sinTheta, const int32_t* cosTheta, const int32_t* sinPhi, const int32_t* cosPhi, uint8_t* record)
{
    const int32_t* arrays[4] = { sinTheta, cosTheta, sinPhi, cosPhi };
    static const char* const failures[4] = { "  Could not encode sin(Theta)", "  Could not encode cos(Theta)",
        "  Could not encode sin(Phi)", "  Could not encode cos(Phi)" };
    uint32_t total = 0;
    for (uint32_t a = 0; a < 4; a++) {
        uint32_t id = 0;
        // Blocks follow each other without gaps behind the 2 header bytes. Sizes 20, 12, 12 and 16
        // put them at offsets 2, 22, 34 and 46, and the method returns 60.
        const uint32_t size = Encode(static_cast<OnBDTMNormalEncoding::Array>(a), arrays[a], record + 2 + total, id);
        if (size == 0) {
            GetLogger()->Print(kNormalExportLog, "ERROR: %s:", "DTMNormalClusterExporter::EncodeNormals");
            GetLogger()->Print(kNormalExportLog, "%s", failures[a]);
            return 0;
        }
        OnBDTMNormalClusterWriter::SetEncoding(record, static_cast<OnBDTMNormalEncoding::Array>(a), id);
        total += size;
    }
    return total;
}

// A cluster that does not encode leaves the counters and m_recordSize untouched. One that encodes
// but fails the comparison has already been counted, so the counters tell what was encoded, not
// what was verified.
bool DTMNormalClusterExporter::ExportNormalCluster(const DbDTMNormalCluster& cluster, uint8_t* record)
{
    const uint32_t n = OnBDTMClusterWriter::GetClusterSize();
    std::vector<int32_t> arrays[4];
    for (uint32_t a = 0; a < 4; a++)
        arrays[a] = SourceArray(cluster, static_cast<OnBDTMNormalEncoding::Array>(a), n);
    const uint32_t size = EncodeNormals(arrays[0].data(), arrays[1].data(), arrays[2].data(), arrays[3].data(), record);
    if (size == 0) {
        GetLogger()->Print(kNormalExportLog, "  DbCluster: d-layer %d, l-index %d", cluster.m_discretizationLayer,
            cluster.m_latitudeIndex);
        GetLogger()->Print(kNormalExportLog, "  -> no appropriate encoding available");
        m_lastResult = false;
        return false;
    }
    // The ids are read back from the record header, and the modulo keeps the index inside
    // m_encodingCounts.
    for (uint32_t a = 0; a < 4; a++)
        m_encodingCounts[OnBDTMNormalCluster::GetEncoding(record, static_cast<OnBDTMNormalEncoding::Array>(a))
            % OnBDTMNormalEncoding::kCount]++;
    m_clusterCount++;
    // EncodeNormals counts only the blocks, so the 2 header bytes are added here: 60 becomes 62.
    m_recordSize = size + 2;
    m_lastResult = Compare(cluster, record);
    return m_lastResult;
}

// Builds the expected normals from the database integers and demands exact float equality with the
// decoded ones. It does not depend on a preceding export, so it also serves records read back from
// the file.
bool DTMNormalClusterExporter::Compare(const DbDTMNormalCluster& cluster, const uint8_t* record)
{
    const uint32_t n = OnBDTMClusterWriter::GetClusterSize();
    // The scale is the float nearest to 1e-9, widened to double, which is not the same number as
    // the double 1e-9. Since the comparison is exact, replacing it could make matching clusters
    // differ.
    const double s = static_cast<double>(1e-9f);
    std::vector<int32_t> arrays[4];
    for (uint32_t a = 0; a < 4; a++)
        arrays[a] = SourceArray(cluster, static_cast<OnBDTMNormalEncoding::Array>(a), n);
    std::vector<float> reference(3 * n * n, 0.0f);
    std::vector<float> decoded(3 * n * n, 0.0f);
    for (uint32_t i = 0; i < n; i++) {
        const float cosTheta = static_cast<float>(arrays[OnBDTMNormalEncoding::kCosTheta][i] * s);
        for (uint32_t j = 0; j < n; j++) {
            float* p = &reference[3 * (i * n + j)];
            // The rounding steps matter too: each factor is narrowed to float, the product is
            // formed in double and then narrowed again. Theta selects the row i and phi the column
            // j.
            p[0] = static_cast<float>(
                static_cast<float>(arrays[OnBDTMNormalEncoding::kCosPhi][j] * s) * static_cast<double>(cosTheta));
            p[1] = static_cast<float>(
                static_cast<float>(arrays[OnBDTMNormalEncoding::kSinPhi][j] * s) * static_cast<double>(cosTheta));
            p[2] = static_cast<float>(arrays[OnBDTMNormalEncoding::kSinTheta][i] * s);
        }
    }
    OnBDTMNormalCluster::GetNormals(record, n, decoded.data());
    bool same = true;
    for (uint32_t u = 0; u < 3 * n * n; u++) {
        if (decoded[u] == reference[u])
            continue;
        // Undoes the index 3 * (i * n + j) + component: with n = 4, u = 20 is point 6, so phi
        // index 2, theta index 1 and component z.
        const uint32_t point = u / 3;
        LogIndentedLine(kNormalExportLog, u'-', 0, 50);
        GetLogger()->Print(kNormalExportLog, "ERROR: DTMNormalClusterExporter::Compare [%u]", u);
        GetLogger()->Print(kNormalExportLog, "  (iPhi,iTheta).[xyz] = (%d,%d).%s", static_cast<int>(point % n),
            static_cast<int>(point / n), NormalExportComponent(u % 3));
        GetLogger()->Print(kNormalExportLog, "  dbCluster  : %.10e * 1e-10", reference[u] * 1e10);
        GetLogger()->Print(kNormalExportLog, "  qvxCluster : %.10e * 1e-10", decoded[u] * 1e10);
        GetLogger()->Print(
            kNormalExportLog, "  difference : %.10e", static_cast<double>(std::fabs(reference[u] - decoded[u])));
        // same is still true only at the first difference, so the cluster's key, encodings and
        // integers are logged once, while every differing component gets its own lines.
        if (same) {
            GetLogger()->Print(kNormalExportLog, "  d-layer    : %d", cluster.m_discretizationLayer);
            GetLogger()->Print(kNormalExportLog, "  l-index    : %d", cluster.m_latitudeIndex);
            const char* labels[4] = { "  encodings  : sin(Theta) : %s", "             : cos(Theta) : %s",
                "             : sin(Phi)   : %s", "             : cos(Phi)   : %s" };
            for (uint32_t a = 0; a < 4; a++) {
                const ZtByteArray name = OnBDTMNormalCluster::GetEncodingName(
                    OnBDTMNormalCluster::GetEncoding(record, static_cast<OnBDTMNormalEncoding::Array>(a)))
                                             .ToLatin1();
                GetLogger()->Print(kNormalExportLog, labels[a], name.GetConstData());
            }
            GetLogger()->Print(kNormalExportLog, "%s", "");
            GetLogger()->Print(kNormalExportLog, "-> Comparing trigonometric integer values");
            // Matching integers mean that the blocks decode correctly and the difference arises in
            // the conversion to float normals.
            if (CompareIntegerValues(cluster, record))
                GetLogger()->Print(kNormalExportLog, "   INTEGER VALUES MATCH");
        }
        same = false;
    }
    return same;
}

// Logs one complete table at the first index that differs, and returns false there, so further
// differences have to be read from the table.
bool DTMNormalClusterExporter::CompareIntegerValues(const DbDTMNormalCluster& cluster, const uint8_t* record)
{
    const uint32_t n = OnBDTMClusterWriter::GetClusterSize();
    std::vector<int32_t> source[4];
    std::vector<int32_t> decoded[4];
    const uint8_t* at = record + 2;
    for (uint32_t a = 0; a < 4; a++) {
        const OnBDTMNormalEncoding::Array array = static_cast<OnBDTMNormalEncoding::Array>(a);
        source[a] = SourceArray(cluster, array, n);
        decoded[a].assign(n, 0);
        // A block's start is known only from decoding the one before it, so the arrays must be
        // taken in record order. Once Decode yields null, the remaining arrays stay at zero.
        if (at != nullptr)
            at = OnBDTMNormalCluster::Decode(
                array, OnBDTMNormalCluster::GetEncoding(record, array), at, decoded[a].data(), n);
    }
    const uint32_t order[4] = { OnBDTMNormalEncoding::kSinPhi, OnBDTMNormalEncoding::kCosPhi,
        OnBDTMNormalEncoding::kSinTheta, OnBDTMNormalEncoding::kCosTheta };
    for (uint32_t index = 0; index < n; index++) {
        bool differs = false;
        // The order only decides which array is tested first; a difference in any of the four has
        // the same outcome.
        for (uint32_t a : order)
            differs = differs || source[a][index] != decoded[a][index];
        if (!differs)
            continue;
        GetLogger()->Print(kNormalExportLog, "Integer Values differ at index [%u]:", index);
        GetLogger()->Print(kNormalExportLog, "%s",
            "     ||       sin(Theta)        ||       cos(Theta)        ||        sin(Phi)         ||        cos(Phi)");
        GetLogger()->Print(kNormalExportLog, "%s",
            " idx ||  database  |    QVX     ||  database  |    QVX     ||  database  |    QVX     ||  database  |    "
            "QVX     ");
        GetLogger()->Print(kNormalExportLog, "%s",
            "-----++------------+------------++------------+------------++------------+------------++------------+-----"
            "-------");
        for (uint32_t i = 0; i < n; i++)
            GetLogger()->Print(kNormalExportLog, " %3u || %10d | %10d || %10d | %10d || %10d | %10d || %10d | %10d", i,
                source[0][i], decoded[0][i], source[1][i], decoded[1][i], source[2][i], decoded[2][i], source[3][i],
                decoded[3][i]);
        return false;
    }
    return true;
}

uint32_t DTMNormalClusterExporter::GetEncodingCount(uint32_t id) const
{
    if (id >= OnBDTMNormalEncoding::kCount) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return m_encodingCounts[id];
}
