#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The 150-byte header of the terrain file, field by field on a caller-owned buffer (little-endian).
// Setters with a check report a failure to the assertion handler and leave the value as stored.
class OnBDTMFileHeaderWriter {
public:
    static constexpr uint32_t kSize = 150;
    enum Field : uint32_t {
        kFileType = 0,
        kFormatMajor = 2,
        kFormatMinor = 4,
        kCreatorMajor = 6,
        kCreatorMinor = 8,
        kHeaderSize = 10,
        kTotalFileSize = 14,
        kCreationDate = 18,
        kSourceDatabase = 22,
        kSourceTimeStamp = 86,
        kSupplier = 90,
        kContentMajor = 92,
        kContentMinor = 94,
        kCustomerId = 96,
        kWgsRect = 100,
        kConfigurationOffset = 116,
        kConfigurationSize = 120,
        kIndexHeaderOffset = 124,
        kIndexHeaderSize = 128,
        kMaxClusterSizeInFile = 132,
        kMaxClusterSize = 134,
        kMaxNormalSizeInFile = 136,
        kMaxNormalSize = 138,
        kClusterCompression = 140,
        kNormalCompression = 142,
        kContentType = 144,
        kMinAppMajor = 146,
        kMinAppMinor = 148,
    };

    explicit OnBDTMFileHeaderWriter(uint8_t* header)
        : m_header(header)
    {
    }

    void SetU16(Field field, uint32_t value);
    void SetU32(Field field, uint32_t value);
    uint32_t GetU16(Field field) const;
    uint32_t GetU32(Field field) const;

    void SetHeaderSize();
    // The whole decimal value day * 10^8 + month * 10^6 + (year - 2000) * 10^4 + hour * 100 + minute.
    void SetCreationDate(uint32_t value);
    void SetCreationDay(uint32_t day);
    void SetCreationMonth(uint32_t month);
    void SetCreationYear(uint32_t year);
    void SetCreationHour(uint32_t hour);
    void SetCreationMinute(uint32_t minute);
    // Keeps the name behind the last "/" or "\\"; longer than 63 characters it is cut to 62.
    void SetSourceDatabase(const std::string& path);
    std::string GetSourceDatabase() const;
    // (year - 2000) * 35942400 + month * 2764800 + day * 86400 + hours * 3600 + minutes * 60 + seconds.
    static uint32_t SourceTimeStamp(
        uint32_t year, uint32_t month, uint32_t day, uint32_t hours, uint32_t minutes, uint32_t seconds);
    // Taken in the order left, top, right, bottom, stored as left, bottom, right, top.
    void SetWgsRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t GetWgsRect(uint32_t i) const;
    void SetClusterCompression(uint32_t value);
    void SetNormalCompression(uint32_t value);
    void SetContentType(uint32_t value);
    void SetMinimumApplicationVersion(uint32_t major, uint32_t minor);

    // -1, 0 or 1 as the header's format version is below, equal to or above major.minor.
    int32_t CompareFormatVersion(uint32_t major, uint32_t minor) const;
    // Below format 1.1: 0 and 1.0 whatever the bytes hold.
    uint32_t GetContentType() const;
    uint32_t GetMinimumApplicationMajor() const;
    uint32_t GetMinimumApplicationMinor() const;

private:
    void SetDatePart(uint32_t divisor, uint32_t modulus, uint32_t value, uint32_t limit);

    uint8_t* m_header;
};

// The terrain configuration record: u16 layers L, u16 points per row N, u16 top accuracy, then the
// u32 grid width of each layer; 6 + 4 L bytes.
std::vector<uint8_t> OnBDTMConfigurationRecord(
    uint32_t points, uint32_t accuracy, const std::vector<uint32_t>& gridWidths);

// The index header: u16 layers, two bytes 0xBB, then per layer the levels, root offset and root
// size of its R-tree as u32; 4 + 12 L bytes.
struct OnBDTMLayerIndex {
    uint32_t m_levels = 0;
    uint32_t m_root = 0;
    uint32_t m_rootSize = 0;
};
std::vector<uint8_t> OnBDTMIndexHeaderRecord(const std::vector<OnBDTMLayerIndex>& layers);
