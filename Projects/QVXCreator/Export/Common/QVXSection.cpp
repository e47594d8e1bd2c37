/*
 * Stores a section's offset and size in the first six bytes of a record, and compares such a
 * record with the section; the flag is neither stored nor compared.
 */
#include "Projects/QVXCreator/Export/Common/QVXSection.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBQVXSectionWriter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool QVXSection::Write(uint8_t* record) const
{
    OnBQVXSectionWriter::SetOffset(record, m_offset);
    OnBQVXSectionWriter::SetSize(record, m_size);
    bool ok = true;
    if (OnBByteOrder::ReadU32(record) != m_offset) {
        AssertionFailed("QVXSection", 60);
        ok = false;
    }
    // m_size has 32 bits but the record only 16, so a size of 65536 or more cannot equal what is
    // read back and gives false.
    if (OnBByteOrder::ReadU16(record + 4) != m_size) {
        AssertionFailed("QVXSection", 61);
        ok = false;
    }
    return ok;
}

bool QVXSection::Verify(const uint8_t* record) const
{
    bool ok = true;
    if (OnBByteOrder::ReadU32(record) != m_offset) {
        AssertionFailed("QVXSection", 82);
        ok = false;
    }
    if (OnBByteOrder::ReadU16(record + 4) != m_size) {
        AssertionFailed("QVXSection", 83);
        ok = false;
    }
    return ok;
}
