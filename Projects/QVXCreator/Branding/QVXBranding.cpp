#include "Projects/QVXCreator/Branding/QVXBranding.h"

#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageHeaderWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

namespace {

const uint32_t kMessageCode = 0x10000001;
const uint32_t kBrandNameKey = 2;

ZtString WithSlashes(const ZtString& path)
{
    ZtString result = path;
    result.Replace(ZtChar('\\'), ZtChar('/'));
    return result;
}

// The metadata entries of a block, kept in the order of the block. The controller serialises the
// entries of one bucket newest first, so they are given to it in reverse: a block read and written
// again keeps its bytes, and branding a file twice gives the same file.
class BlockEntries : public MetaDataReceiver {
public:
    bool SetInt8(uint32_t key, int8_t value) override { return Keep(&MetaDataReceiver::SetInt8, key, value); }
    bool SetUInt8(uint32_t key, uint8_t value) override { return Keep(&MetaDataReceiver::SetUInt8, key, value); }
    bool SetInt16(uint32_t key, int16_t value) override { return Keep(&MetaDataReceiver::SetInt16, key, value); }
    bool SetUInt16(uint32_t key, uint16_t value) override { return Keep(&MetaDataReceiver::SetUInt16, key, value); }
    bool SetInt32(uint32_t key, int32_t value) override { return Keep(&MetaDataReceiver::SetInt32, key, value); }
    bool SetUInt32(uint32_t key, uint32_t value) override { return Keep(&MetaDataReceiver::SetUInt32, key, value); }
    bool SetString(uint32_t key, const ZtString& value) override
    {
        return Keep(&MetaDataReceiver::SetString, key, value);
    }
    bool SetInt8List(uint32_t key, const std::vector<int8_t>& value) override
    {
        return Keep(&MetaDataReceiver::SetInt8List, key, value);
    }
    bool SetUInt8List(uint32_t key, const std::vector<uint8_t>& value) override
    {
        return Keep(&MetaDataReceiver::SetUInt8List, key, value);
    }
    bool SetInt16List(uint32_t key, const std::vector<int16_t>& value) override
    {
        return Keep(&MetaDataReceiver::SetInt16List, key, value);
    }
    bool SetUInt16List(uint32_t key, const std::vector<uint16_t>& value) override
    {
        return Keep(&MetaDataReceiver::SetUInt16List, key, value);
    }
    bool SetInt32List(uint32_t key, const std::vector<int32_t>& value) override
    {
        return Keep(&MetaDataReceiver::SetInt32List, key, value);
    }
    bool SetUInt32List(uint32_t key, const std::vector<uint32_t>& value) override
    {
        return Keep(&MetaDataReceiver::SetUInt32List, key, value);
    }
    bool SetStringList(uint32_t key, const std::vector<ZtString>& value) override
    {
        return Keep(&MetaDataReceiver::SetStringList, key, value);
    }

    // Gives every entry to controller; false when it refused one.
    bool GiveTo(OnBStorageMetaDataController& controller) const
    {
        for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
            if (!(*entry)(controller))
                return false;
        }
        return true;
    }

private:
    // Keeps a copy of the value.
    template<class PARAMETER, class VALUE>
    bool Keep(bool (MetaDataReceiver::*set)(uint32_t, PARAMETER), uint32_t key, const VALUE& value)
    {
        m_entries.push_back([set, key, value](MetaDataReceiver& receiver) { return (receiver.*set)(key, value); });
        return true;
    }

    std::vector<std::function<bool(MetaDataReceiver&)>> m_entries;
};

bool ReadAt(File& file, uint64_t position, uint8_t* buffer, uint32_t size)
{
    uint32_t read = 0;
    return file.Seek(static_cast<int64_t>(position), FILE_BEGIN) == WK_STREAM_OK
        && file.Read(buffer, size, &read) == WK_STREAM_OK && read == size;
}

bool WriteAt(File& file, uint64_t position, const uint8_t* buffer, uint32_t size)
{
    uint32_t written = 0;
    return file.Seek(static_cast<int64_t>(position), FILE_BEGIN) == WK_STREAM_OK
        && file.Write(buffer, size, &written) == WK_STREAM_OK && written == size;
}

// The folder a path names, with every link and "." or ".." resolved as far as it exists.
std::filesystem::path RealFolder(const ZtString& path)
{
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(NativePath(path), error);
    if (error)
        real = std::filesystem::path(NativePath(path)).lexically_normal();
    if (real.has_relative_path() && real.filename().empty())
        real = real.parent_path();
    return real;
}

} // namespace

QVXBranding::QVXBranding(const ExportConfig& config)
    : m_inputLocation(WithSlashes(config.m_brandingInputLocation))
    , m_outputLocation(WithSlashes(config.m_brandingOutputLocation))
    , m_brandName(config.m_brandName)
{
}

void QVXBranding::Log(const char* format, const ZtString& path) const
{
    const ZtByteArray text = path.ToLatin1();
    GetLogger()->Print(kMessageCode, format, text.GetConstData());
}

void QVXBranding::Log(const char* format, const ZtString& first, const ZtString& second) const
{
    const ZtByteArray one = first.ToLatin1();
    const ZtByteArray two = second.ToLatin1();
    GetLogger()->Print(kMessageCode, format, one.GetConstData(), two.GetConstData());
}

int32_t QVXBranding::Run()
{
    m_failed = false;
    std::unique_ptr<FileSystemEntry> input(GetFileSystemEntry(m_inputLocation));
    std::unique_ptr<FileSystemEntry> output(GetFileSystemEntry(m_outputLocation));
    if (input == nullptr) {
        GetLogger()->Print(kMessageCode, "Cannot identify Input Location or Output Location");
        m_failed = true;
    } else if (input->IsDirectory() && output != nullptr && output->IsDirectory()) {
        if (CheckLocations())
            ProcessDirectory(ZtString("."));
        else
            m_failed = true;
    } else if (!input->IsDirectory() && (output == nullptr || !output->IsDirectory())) {
        if (!Directory::CopyFile(m_inputLocation, m_outputLocation)) {
            Log("Cannot copy file %s to %s!", m_inputLocation, m_outputLocation);
            return ResultFailed;
        }
        if (!BrandFile(m_outputLocation))
            m_failed = true;
    } else {
        GetLogger()->Print(
            kMessageCode, "Input and Output Location must be of same type (both directory or both files)!");
        m_failed = true;
    }
    GetLogger()->Print(kMessageCode, "QVX Branding Finished!");
    return m_failed ? ResultFailed : ResultOk;
}

bool QVXBranding::CheckLocations() const
{
    bool inside = false;
    if (m_inputLocation.GetLength() < m_outputLocation.GetLength()) {
        ZtString prefix = m_inputLocation;
        if (!prefix.EndsWith("/"))
            prefix += "/";
        inside = m_outputLocation.StartsWith(prefix) != 0;
    }
    // Another spelling of the same folders ("./maps" and "maps/out", a link) must not lead into the
    // endless copy either.
    if (!inside) {
        const std::filesystem::path in = RealFolder(m_inputLocation);
        const std::filesystem::path out = RealFolder(m_outputLocation);
        const auto difference = std::mismatch(in.begin(), in.end(), out.begin(), out.end());
        inside = difference.first == in.end() && difference.second != out.end();
    }
    if (inside)
        GetLogger()->Print(kMessageCode,
            "Output directory must not be subdirectory of input directory. Else process may end up in endless copy "
            "loop.");
    return !inside;
}

void QVXBranding::ProcessDirectory(const ZtString& relativeFolder)
{
    Directory folder;
    if (!folder.SetPath(m_inputLocation + "/" + relativeFolder)) {
        m_failed = true;
        return;
    }
    std::vector<std::unique_ptr<FileSystemEntry>> entries;
    for (FileSystemEntry* entry = folder.FindFirst(); entry != nullptr; entry = folder.FindNext())
        entries.emplace_back(entry);
    folder.FindClose();
    for (const std::unique_ptr<FileSystemEntry>& entry : entries) {
        const ZtString& name = entry->GetName();
        const ZtString relative = relativeFolder + "/" + name;
        if (entry->IsDirectory()) {
            if (name == ZtString(".") || name == ZtString(".."))
                continue;
            Directory().CreatePath(m_outputLocation + "/" + relative);
            ProcessDirectory(relative);
            continue;
        }
        const ZtString source = m_inputLocation + "/" + relative;
        const ZtString target = m_outputLocation + "/" + relative;
        if (!Directory::CopyFile(source, target)) {
            Log("Cannot copy file: %s to %s!", source, target);
            m_failed = true;
            return;
        }
        if (!BrandFile(target))
            m_failed = true;
    }
}

bool QVXBranding::BrandFile(const ZtString& path)
{
    Log("Branding '%s'", path);
    File file(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        Log("Unable to open file: '%s'", path);
        return false;
    }
    uint8_t header[OnBStorageHeaderWriter::kHeaderSize];
    uint64_t length = 0;
    if (!ReadAt(file, 0, header, sizeof header) || file.GetSize(length) != WK_STREAM_OK) {
        Log("Unable to read from file: '%s'", path);
        return false;
    }
    if (OnBByteOrder::ReadU32(header + OnBStorageHeaderWriter::OffsetFormatVersion)
        != OnBStorageHeaderWriter::kFormatVersion) {
        Log("QVXVersion not compatible!!! Ignoring File: '%s'", path);
        return false;
    }

    // The new block replaces the old one only where the old one ends the file; anywhere else the
    // old block stays (a block behind it must not be cut away) and the new one is appended.
    OnBStorageMetaDataController metaData;
    const uint32_t offset = OnBByteOrder::ReadU32(header + OnBStorageHeaderWriter::OffsetMetaDataBlock);
    const uint32_t size = OnBByteOrder::ReadU32(header + OnBStorageHeaderWriter::OffsetMetaDataSize);
    uint64_t cut = length;
    if (size != 0) {
        if (offset < OnBStorageHeaderWriter::kHeaderSize || uint64_t(offset) + size > length) {
            Log("Meta data block of file '%s' lies outside the file!", path);
            return false;
        }
        std::vector<uint8_t> block(size);
        BlockEntries entries;
        if (!ReadAt(file, offset, block.data(), size)) {
            Log("Unable to read from file: '%s'", path);
            return false;
        }
        if (!OnBStorageMetaDataController::Parse(block.data(), size, entries) || !entries.GiveTo(metaData)) {
            Log("Unable to parse meta data block of file: '%s'", path);
            return false;
        }
        if (uint64_t(offset) + size == length)
            cut = offset;
    }
    if (!m_brandName.IsEmpty() && !metaData.SetString(kBrandNameKey, m_brandName)) {
        Log("Unable to write to file: '%s'", path);
        return false;
    }
    std::vector<uint8_t> block;
    bool failed = false;
    const uint32_t written = metaData.Serialize(block, &failed);
    // The header holds the block's offset in 32 bits.
    if (failed || (written != 0 && cut > UINT32_MAX)) {
        Log("Unable to write to file: '%s'", path);
        return false;
    }

    OnBStorageHeaderWriter headerWriter(header);
    headerWriter.SetMetaDataBlockOffset(written != 0 ? static_cast<uint32_t>(cut) : 0);
    headerWriter.SetMetaDataBlockSize(written);
    const bool cutOff = cut == length
        || (file.Seek(static_cast<int64_t>(cut), FILE_BEGIN) == WK_STREAM_OK && file.SetEndOfFile() == WK_STREAM_OK);
    if (!cutOff || (written != 0 && !WriteAt(file, cut, block.data(), written))
        || !WriteAt(file, 0, header, sizeof header) || file.Flush() != WK_STREAM_OK) {
        Log("Unable to write to file: '%s'", path);
        return false;
    }
    return true;
}
