/*
 * Writes the terrain file of one export job and checks it before it takes its final place. Run
 * drives the sequence: a provisional header and the configuration record, then height clusters,
 * normal clusters, index and fill bytes, then the completed header over the provisional one. The
 * same open file is then read for verification, closed and committed. The header lives in memory
 * throughout and is passed from step to step, while offsets, layer count and block sizes are kept
 * in members. A failed step sets the result code that Run returns, and the steps that depend on it
 * are skipped.
 */
#include "Projects/QVXCreator/ExportDTM/DTMExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMConfiguration.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Timing/TimeKeeper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/BinUtils/ReplacementFile.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/DateTime.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdio>
#include <cstring>

namespace {

const uint32_t kDtmExportLog = 0x10000200;
const uint32_t kDtmExportFailure = 0x10002000;

// The one terrain configuration record of the cluster database (null when there is none).
struct DTMExporterConfiguration {
    // Exactly one record is expected; any other number raises the assertion. The methods below use
    // the record only while this object, and with it the cursor, is alive.
    DTMExporterConfiguration()
    {
        if (cursor.select() != 1)
            WK_ASSERTION_FAILED();
    }
    const DbDTMConfiguration* get() { return cursor.get(); }
    dbCursor<DbDTMConfiguration> cursor;
};

} // namespace

DTMExporter::DTMExporter() = default;

DTMExporter::~DTMExporter()
{
    Reset();
}

// Drops the state of one run and is called before and after it. The block sizes are not touched,
// so they can still be read after Run; Run clears them itself at its start.
void DTMExporter::Reset()
{
    m_job = nullptr;
    m_layerCount = 0;
    m_lastIndexNode = 0;
    m_clusterMaps.clear();
    m_normalMaps.clear();
}

// Run calls this with an empty path, just to get a File object. The object has to come back
// closed, as OpenQVXFile asserts, because the real path is opened there.
std::unique_ptr<File> DTMExporter::CreateOutputFile(const ZtString& path)
{
    return std::unique_ptr<File>(new File(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
}

int32_t DTMExporter::OpenQVXFile(File& file)
{
    WK_ASSERT(!file.IsOpen() && m_job != nullptr);
    // A null job is treated like an empty path, so it ends in ResultEmptyPath after the assertion
    // instead of being dereferenced.
    const ZtString path = m_job != nullptr ? m_job->m_exportConfig.m_outputPath : ZtString("");
    if (path.IsEmpty()) {
        LogCenteredText(kDtmExportFailure, ZtString("ERROR: DTMExporter::OpenQVXFile"), u'-', 0, 50);
        GetLogger()->Print(kDtmExportFailure, "Specified EMPTY file name for QVX.");
        return ResultEmptyPath;
    }
    // Written under a fresh temporary name beside the output; Run moves it into place once it is
    // verified.
    m_output.reset(new ReplacementFile(path));
    if (!m_output->Open(file)) {
        LogCenteredText(kDtmExportFailure, ZtString("ERROR: DTMExporter::OpenQVXFile"), u'-', 0, 50);
        GetLogger()->Print(kDtmExportFailure, "Could not open QVX file");
        GetLogger()->Print(kDtmExportFailure, "  %s: %s", path.ToLatin1().GetConstData(),
            m_output->GetFailure().ToLatin1().GetConstData());
        // Released only after its failure text was logged, since the text is asked from this
        // object.
        m_output.reset();
        return ResultCannotOpen;
    }
    return ResultOk;
}

void DTMExporter::SetCreationTime(uint8_t* header)
{
    DateTime now;
    now.SetToNow();
    OnBDTMFileHeaderWriter writer(header);
    // The date as a whole is set to 0 before its parts, because CreateFileHeader has filled the
    // header with 0xAA. Cleared afterwards, the date would lose the parts just set.
    writer.SetCreationDate(0);
    writer.SetCreationDay(static_cast<uint32_t>(now.m_day));
    writer.SetCreationMonth(static_cast<uint32_t>(now.m_month));
    writer.SetCreationYear(static_cast<uint32_t>(now.m_year));
    writer.SetCreationHour(static_cast<uint32_t>(now.m_hour));
    writer.SetCreationMinute(static_cast<uint32_t>(now.m_minute));
}

// Builds the header with what is known before any block is written. Sizes, offsets and the content
// type are 0 for now; Run and RewriteHeader replace some of them once their values exist.
std::unique_ptr<uint8_t[]> DTMExporter::CreateFileHeader()
{
    DTMExporterConfiguration configuration;
    std::unique_ptr<uint8_t[]> header(new uint8_t[OnBDTMFileHeaderWriter::kSize]);
    // new uint8_t[] leaves the memory uninitialised. The fill gives bytes that no setter reaches
    // the same value in each file.
    std::memset(header.get(), 0xAA, OnBDTMFileHeaderWriter::kSize);
    OnBDTMFileHeaderWriter writer(header.get());
    writer.SetU16(OnBDTMFileHeaderWriter::kFileType, 1);
    writer.SetU16(OnBDTMFileHeaderWriter::kFormatMajor, 1);
    writer.SetU16(OnBDTMFileHeaderWriter::kFormatMinor, 1);
    writer.SetU16(OnBDTMFileHeaderWriter::kCreatorMajor, 1109);
    writer.SetU16(OnBDTMFileHeaderWriter::kCreatorMinor, 7);
    writer.SetHeaderSize();
    writer.SetU32(OnBDTMFileHeaderWriter::kTotalFileSize, 0);
    SetCreationTime(header.get());
    // Only the name behind the last separator is kept, so a private temporary database of a run
    // without -db is stored as its plain name "db.dbs".
    writer.SetSourceDatabase(
        m_job != nullptr ? NameAsLatin1Text(m_job->m_clusterDbPath).ToLatin1().GetConstData() : "");
    // The stamp stays 0 when the database has no configuration record.
    uint32_t stamp = 0;
    if (const DbDTMConfiguration* record = configuration.get())
        stamp = record->GetTimeStamp();
    writer.SetU32(OnBDTMFileHeaderWriter::kSourceTimeStamp, stamp);
    writer.SetU16(OnBDTMFileHeaderWriter::kSupplier, 0);
    writer.SetU16(OnBDTMFileHeaderWriter::kContentMajor, 0);
    writer.SetU16(OnBDTMFileHeaderWriter::kContentMinor, 0);
    writer.SetU32(OnBDTMFileHeaderWriter::kCustomerId, 0);
    writer.SetWgsRect(0, 0, 0, 0);
    // Run overwrites the configuration offset and size as soon as that record has been built.
    for (OnBDTMFileHeaderWriter::Field field :
        { OnBDTMFileHeaderWriter::kConfigurationOffset, OnBDTMFileHeaderWriter::kConfigurationSize,
            OnBDTMFileHeaderWriter::kIndexHeaderOffset, OnBDTMFileHeaderWriter::kIndexHeaderSize })
        writer.SetU32(field, 0);
    for (OnBDTMFileHeaderWriter::Field field :
        { OnBDTMFileHeaderWriter::kMaxClusterSizeInFile, OnBDTMFileHeaderWriter::kMaxClusterSize,
            OnBDTMFileHeaderWriter::kMaxNormalSizeInFile, OnBDTMFileHeaderWriter::kMaxNormalSize })
        writer.SetU16(field, 0);
    writer.SetClusterCompression(0);
    writer.SetNormalCompression(0);
    writer.SetContentType(0);
    writer.SetMinimumApplicationVersion(1, 0);
    return header;
}

// Besides building the record, this sets the process-wide cluster size and height quantum the
// cluster encoders work with, so it has to run before ExportClusters.
std::vector<uint8_t> DTMExporter::CreateConfiguration()
{
    DTMExporterConfiguration configuration;
    const DbDTMConfiguration* record = configuration.get();
    // Without a database record the process-wide values stay as they are, and a configuration with
    // no layers is written.
    if (record == nullptr) {
        m_layerCount = 0;
        return OnBDTMConfigurationRecord(0, 0, std::vector<uint32_t>());
    }
    OnBDTMClusterWriter::SetClusterSize(record->m_numPointsPerClusterRow);
    OnBDTMClusterWriter::SetHeightQuantum(static_cast<int16_t>(record->m_topAccuracy));
    WK_ASSERT(record->m_layers.size() <= 32);
    std::vector<uint32_t> widths;
    // At most 32 layers are stored. The layer count is taken from the widths kept, so it matches
    // the stored record: 34 layers raise the assertion and yield a count of 32.
    for (size_t i = 0; i < record->m_layers.size() && i < 32; i++)
        widths.push_back(static_cast<uint32_t>(record->m_layers[i].m_wgsGridWidth));
    m_layerCount = static_cast<uint32_t>(widths.size());
    return OnBDTMConfigurationRecord(record->m_numPointsPerClusterRow, record->m_topAccuracy, widths);
}

// Makes the file reach at least 8193 bytes past the offset in m_lastIndexNode. With that offset at
// 100000 and a length of 101000, the end is 108193 and 7193 bytes of 0xFF are added. A file that
// is already long enough stays unchanged.
uint32_t DTMExporter::AppendFillBytes(File& file)
{
    uint64_t length = 0;
    file.GetSize(length);
    WK_ASSERT(length < 0xFFFFFFFFull);
    // Added in 64 bits, since an offset close to 4 GB would wrap around in 32 bits.
    const uint64_t end = static_cast<uint64_t>(m_lastIndexNode) + 8193;
    if (length >= end)
        return 0;
    const std::vector<uint8_t> fill(static_cast<size_t>(end - length), 0xFF);
    uint32_t written = 0;
    file.Seek(0, FILE_END);
    if (file.Write(fill.data(), static_cast<uint32_t>(fill.size()), &written) != 0 || written != fill.size())
        WK_ASSERTION_FAILED();
    // The number of bytes really written, which Run logs and enters in the size report.
    return written;
}

// Has to follow the last append, because it stores the file's total length. It writes exactly
// kSize bytes at the start, so the configuration record behind the header is not touched.
void DTMExporter::RewriteHeader(File& file, uint8_t* header)
{
    OnBDTMFileHeaderWriter writer(header);
    {
        // The inner block ends the cursor on the configuration before the file work begins.
        DTMExporterConfiguration configuration;
        const DbDTMConfiguration* record = configuration.get();
        writer.SetContentType(record != nullptr && record->m_seaLevelFlag ? 1 : 0);
    }
    uint64_t length = 0;
    file.Seek(0, FILE_END);
    file.GetPosition(length);
    // Offsets and sizes in this format are 32-bit values, so the file has to stay below 4 GB.
    WK_ASSERT(length < 0xFFFFFFFFull);
    writer.SetU32(OnBDTMFileHeaderWriter::kTotalFileSize, static_cast<uint32_t>(length));
    uint32_t written = 0;
    if (file.Seek(0, FILE_BEGIN) != 0 || file.Write(header, OnBDTMFileHeaderWriter::kSize, &written) != 0
        || written != OnBDTMFileHeaderWriter::kSize)
        WK_ASSERTION_FAILED();
}

// Returns ResultOk or the code of the first step that failed. There is a single way out, so the
// time keeper's Start is matched by its Stop after a failure too.
int32_t DTMExporter::Run(AppConfig& job)
{
    Logger* logger = GetLogger();
    LogIndentedLine(kDtmExportLog, u'-', 0, 50);
    GetTimeKeeper().Start(ZtString("DTM Export"));
    std::unique_ptr<File> file = CreateOutputFile(ZtString(""));
    // Has to come before m_job is set, because it clears that pointer.
    Reset();
    m_job = &job;
    m_sizes = DTMExportSizes();

    int32_t result = OpenQVXFile(*file);
    std::unique_ptr<uint8_t[]> header;
    if (result == ResultOk) {
        header = CreateFileHeader();
        uint32_t written = 0;
        // Written now to reserve the space at the start of the file; what follows is appended
        // behind it.
        if (file->Write(header.get(), OnBDTMFileHeaderWriter::kSize, &written) != 0
            || written != OnBDTMFileHeaderWriter::kSize)
            WK_ASSERTION_FAILED();
        m_sizes.m_header = OnBDTMFileHeaderWriter::kSize;
        const std::vector<uint8_t> configuration = CreateConfiguration();
        OnBDTMFileHeaderWriter writer(header.get());
        // The configuration record directly follows the header, so its offset equals the header
        // size.
        writer.SetU32(OnBDTMFileHeaderWriter::kConfigurationOffset, OnBDTMFileHeaderWriter::kSize);
        writer.SetU32(OnBDTMFileHeaderWriter::kConfigurationSize, static_cast<uint32_t>(configuration.size()));
        if (file->Write(configuration.data(), static_cast<uint32_t>(configuration.size()), &written) != 0
            || written != configuration.size())
            WK_ASSERTION_FAILED();
        m_sizes.m_configuration = static_cast<uint32_t>(configuration.size());

        // The conditions run from top to bottom and stop at the first failure: normal clusters are
        // not tried after failed height clusters. The fill bytes come last, since they depend on
        // the length the file has after the index.
        if (!ExportClusters(*file, header.get())) {
            logger->Print(kDtmExportFailure, "DTM Cluster Export FAILED");
            result = ResultClusters;
        } else if (!ExportNormalClusters(*file, header.get())) {
            logger->Print(kDtmExportFailure, "Export of DTM Normal Clusters FAILED");
            result = ResultNormals;
        } else if (!ExportIndex(*file, header.get())) {
            logger->Print(kDtmExportFailure, "DTM Index Export FAILED");
            result = ResultIndex;
        } else {
            m_sizes.m_fill = AppendFillBytes(*file);
            logger->Print(kDtmExportLog, "Appending %u fill bytes.", m_sizes.m_fill);
        }
        // Also runs after a failed step, though that file is then discarded. For a good file the
        // verification below gets this completed header.
        RewriteHeader(*file, header.get());

        LogIndentedLine(kDtmExportLog, u'-', 0, 50);
        logger->Print(kDtmExportLog, "Verifying DTM Clusters ...");
        // The short-circuit keeps an earlier error code from being replaced and skips the check
        // for a file that has already failed.
        if (result == ResultOk && !VerifyDTMClusterBlock(*file, header.get())) {
            logger->Print(kDtmExportFailure, "Verification of DTM block FAILED");
            result = ResultVerifyClusters;
        }
        logger->Print(kDtmExportLog, "Verifying Normal Clusters ...");
        if (result == ResultOk) {
            if (VerifyNormalClusterBlock(*file, header.get())) {
                // The report takes the sizes by position, so their order here has to stay as it
                // is.
                const uint32_t counts[7] = { m_sizes.m_header, m_sizes.m_configuration, m_sizes.m_indexHeader,
                    m_sizes.m_clusters, m_sizes.m_normals, m_sizes.m_index, m_sizes.m_fill };
                logger->Print(kDtmExportLog, "%s", "");
                OnBDTMClusterWriter::LogSizeReport(counts);
                logger->Print(kDtmExportLog, "%s", "");
                PrintFileHeader(header.get());
            } else {
                logger->Print(kDtmExportFailure, "Verification of normal block FAILED");
                result = ResultVerifyNormals;
            }
        }
        // The file is closed before Commit, so that its handle is no longer open when it is moved
        // into place.
        file->Close();
        const ZtString path = job.m_exportConfig.m_outputPath;
        if (result == ResultOk && !m_output->Commit()) {
            LogCenteredText(kDtmExportFailure, ZtString("ERROR: DTMExporter::Run"), u'-', 0, 50);
            // With FolderNotFlushed the message about the move is left out and only the failure
            // text is logged; the run still returns ResultCannotOpen.
            if (m_output->GetStatus() != platform::FileReplacement::Status::FolderNotFlushed)
                logger->Print(kDtmExportFailure, "Could not move the terrain file into place");
            logger->Print(kDtmExportFailure, "  %s: %s", path.ToLatin1().GetConstData(),
                m_output->GetFailure().ToLatin1().GetConstData());
            result = ResultCannotOpen;
        }
        // A terrain file that failed is never left behind, not even under its temporary name.
        m_output.reset();
    }
    header.reset();
    // Also drops the pointer to the caller's job, which need not outlive this call.
    Reset();
    file.reset();
    GetTimeKeeper().Stop();
    return result;
}
