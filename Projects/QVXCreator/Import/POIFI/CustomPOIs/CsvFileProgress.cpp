#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CsvFileProgress.h"

#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <filesystem>
#include <limits>

namespace {

const uint32_t kCsvFileProgressCode = 0x10000002;

} // namespace

CsvFileProgress::CsvFileProgress(const char* what, const ZtString& path)
    : m_progress(kCsvFileProgressCode)
{
    std::error_code failed;
    const uintmax_t bytes = std::filesystem::file_size(NativePath(path), failed);
    if (failed)
        return;
    const uintmax_t kib = bytes / 1024 + 1;
    m_total = kib > uintmax_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                   : static_cast<int32_t>(kib);
    m_progress.SetText(ZtString(what) + " " + path);
    m_progress.Start(m_total, 10, 0);
}

void CsvFileProgress::Step(const CsvFileReader& reader)
{
    if (m_total == 0)
        return;
    const uint64_t kib = reader.GetBytesRead() / 1024;
    // The finish line comes with the file's last KiB.
    m_progress.Step(kib >= uint64_t(m_total) ? m_total - 1 : static_cast<int32_t>(kib), false);
}
