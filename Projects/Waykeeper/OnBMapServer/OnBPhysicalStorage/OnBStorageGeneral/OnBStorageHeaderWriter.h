#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// Fills the 506-byte file header of a QVX file in a caller-owned buffer. Each setter stores its
// field little-endian at the field's offset and leaves every other byte untouched; values wider
// than the field keep their low bytes. The text, rectangle and unique-id setters read their work
// back and report a difference to the assertion handler (source "OnBStorageHeaderWriter").
class OnBStorageHeaderWriter {
public:
    static const uint32_t kHeaderSize = 506;
    static const uint32_t kIndexBlockSize = 364;
    static const uint32_t kFormatVersion = 50;
    static const uint32_t kFormatRelease = 1109;
    static const uint32_t kFormatRevision = 7;
    static const uint32_t kTextFieldSize = 128;

    // Field offsets.
    enum Offset : uint32_t {
        OffsetFormatVersion = 2,
        OffsetHeaderSize = 6,
        OffsetIndexBlock = 10,
        OffsetWorldClusterBlock = 14,
        OffsetWorldClusterSize = 18,
        OffsetMaxRoutingClusterSize = 22,
        OffsetNumRoutingLayers = 26,
        OffsetNumLayer0Clusters = 30,
        OffsetDatabaseName = 34,
        OffsetFileName = 162,
        OffsetBoundingRect = 290,
        OffsetFlags = 306,
        OffsetWorldRegion = 310,
        OffsetSupplier = 311,
        OffsetContentClass = 312,
        OffsetIndexBlockSize = 313,
        OffsetNumLayer7Clusters = 325,
        OffsetFormatRelease = 329,
        OffsetFormatRevision = 331,
        OffsetExportZone = 333,
        OffsetMajorContentVersion = 337,
        OffsetMinorContentVersion = 339,
        OffsetCreationTime = 345,
        OffsetBrandId = 349,
        OffsetPOIMasterType = 355,
        OffsetGuidanceTextOffset = 359,
        OffsetGuidanceTextSize = 363,
        OffsetUniqueIdMarker = 367,
        OffsetUniqueId = 368,
        OffsetParentSubId = 376,
        OffsetSubId = 378,
        OffsetTeleAtlasFlag = 384,
        OffsetSubFileContentFlags = 385,
        OffsetMetaDataBlock = 386,
        OffsetMetaDataSize = 390,
        OffsetMaxPOIFreewayEdgeDistance = 394,
    };

    // buffer: kHeaderSize bytes, owned by the caller.
    explicit OnBStorageHeaderWriter(uint8_t* buffer)
        : m_buffer(buffer)
    {
    }

    // Clears the whole header.
    void Clear();

    void SetFormatVersion(uint32_t value) { SetU32(OffsetFormatVersion, value); }
    void SetHeaderSize(uint32_t value) { SetU32(OffsetHeaderSize, value); }
    void SetIndexBlockOffset(uint32_t value) { SetU32(OffsetIndexBlock, value); }
    void SetWorldClusterBlockOffset(uint32_t value) { SetU32(OffsetWorldClusterBlock, value); }
    void SetWorldClusterBlockSize(uint32_t value) { SetU32(OffsetWorldClusterSize, value); }
    void SetMaxRoutingClusterSize(uint32_t value) { SetU32(OffsetMaxRoutingClusterSize, value); }
    void SetNumRoutingLayers(uint32_t value) { SetU32(OffsetNumRoutingLayers, value); }
    void SetNumLayer0Clusters(uint32_t value) { SetU32(OffsetNumLayer0Clusters, value); }
    // The texts are stored as Latin-1, at most 127 bytes and a NUL; a longer text is cut and
    // reported (line 135 for the database name, 144 for the file name).
    void SetDatabaseName(const ZtString& name) { SetText(OffsetDatabaseName, name, 135); }
    void SetFileName(const ZtString& name) { SetText(OffsetFileName, name, 144); }
    // Left, top, right, bottom as four i32; a rectangle that does not read back is reported (159).
    void SetBoundingRect(const BoundingRect& rect);
    BoundingRect GetBoundingRect() const;
    void SetFlags(uint32_t value) { SetU32(OffsetFlags, value); }
    uint32_t GetFlags() const;
    // Bits 1-2 of the flags.
    void SetIndexContentCode(uint32_t code);
    void SetLongHaul(bool longHaul);
    void SetWorldRegion(uint32_t value) { SetU8(OffsetWorldRegion, value); }
    void SetSupplier(uint32_t value) { SetU8(OffsetSupplier, value); }
    void SetContentClass(uint32_t value) { SetU8(OffsetContentClass, value); }
    void SetIndexBlockSize(uint32_t value) { SetU32(OffsetIndexBlockSize, value); }
    void SetNumLayer7Clusters(uint32_t value) { SetU32(OffsetNumLayer7Clusters, value); }
    void SetFormatRelease(uint32_t value) { SetU16(OffsetFormatRelease, value); }
    void SetFormatRevision(uint32_t value) { SetU16(OffsetFormatRevision, value); }
    void SetExportZone(uint32_t value) { SetU32(OffsetExportZone, value); }
    void SetMajorContentVersion(uint32_t value) { SetU16(OffsetMajorContentVersion, value); }
    void SetMinorContentVersion(uint32_t value) { SetU16(OffsetMinorContentVersion, value); }
    void SetCreationTime(uint32_t value) { SetU32(OffsetCreationTime, value); }
    void SetBrandId(uint32_t value) { SetU32(OffsetBrandId, value); }
    void SetPOIMasterType(uint32_t value) { SetU32(OffsetPOIMasterType, value); }
    void SetGuidanceTextOffset(uint32_t value) { SetU32(OffsetGuidanceTextOffset, value); }
    void SetGuidanceTextSize(uint32_t value) { SetU32(OffsetGuidanceTextSize, value); }
    void SetUniqueIdMarker(uint32_t value) { SetU8(OffsetUniqueIdMarker, value); }
    // Low 32 bits first; a value that does not read back is reported (408).
    void SetUniqueId(uint64_t value);
    uint64_t GetUniqueId() const;
    void SetParentSubId(uint32_t value) { SetU16(OffsetParentSubId, value); }
    void SetSubId(uint32_t value) { SetU16(OffsetSubId, value); }
    void SetTeleAtlasFlag(uint32_t value) { SetU8(OffsetTeleAtlasFlag, value); }
    void SetSubFileContentFlags(uint32_t value) { SetU8(OffsetSubFileContentFlags, value); }
    void SetMetaDataBlockOffset(uint32_t value) { SetU32(OffsetMetaDataBlock, value); }
    void SetMetaDataBlockSize(uint32_t value) { SetU32(OffsetMetaDataSize, value); }
    // A negative distance is stored as 0.
    void SetMaxPOIFreewayEdgeDistance(int32_t value) { SetU32(OffsetMaxPOIFreewayEdgeDistance, value < 0 ? 0 : value); }

    const uint8_t* GetBuffer() const { return m_buffer; }

private:
    void SetU8(uint32_t offset, uint32_t value) { m_buffer[offset] = static_cast<uint8_t>(value); }
    void SetU16(uint32_t offset, uint32_t value);
    void SetU32(uint32_t offset, uint32_t value);
    void SetText(uint32_t offset, const ZtString& text, int32_t reportLine);

    uint8_t* m_buffer;
};
