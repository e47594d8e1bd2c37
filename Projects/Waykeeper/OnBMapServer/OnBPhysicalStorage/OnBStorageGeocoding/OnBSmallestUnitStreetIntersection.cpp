/*
 * Finds one street in a doubly keyed list of groups and streets and collects its road-element
 * references. No lengths are stored, so Lookup has to parse every street that comes before the
 * wanted one; ReadStreet and ReadElements serve both for this skipping, with a null out, and for
 * collecting. All three draw on one Cursor, which holds the position and remembers a failed read.
 * Because keys rise strictly, Lookup stops as soon as it has passed the wanted one.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitStreetIntersection.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Reads little-endian values while they lie inside the data.
class Cursor {
public:
    Cursor(const uint8_t* data, uint32_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    // Moves on only when the whole value fits, so m_position never exceeds m_size and the
    // subtraction cannot wrap. A failure stays recorded in m_failed, which lets Lookup tell it
    // from an ordinary end of its loops.
    bool Read(uint32_t width, uint32_t& value)
    {
        if (m_size - m_position < width || m_position > m_size) {
            m_failed = true;
            return false;
        }
        value = 0;
        for (uint32_t i = 0; i < width; i++)
            value |= static_cast<uint32_t>(m_data[m_position + i]) << (8 * i);
        m_position += width;
        return true;
    }
    // Shows the next byte without consuming it. Unlike Read, it leaves m_failed alone at the end
    // of the data.
    bool Peek(uint8_t& byte) const
    {
        if (m_position >= m_size)
            return false;
        byte = m_data[m_position];
        return true;
    }
    bool Failed() const { return m_failed; }

private:
    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_position = 0;
    bool m_failed = false;
};

// One 24-bit value and its indexes; appends the references when out is given. False when the data
// ends inside it.
bool ReadElements(Cursor& cursor, uint32_t value, std::vector<uint32_t>* out)
{
    // The bytes A8 00 00 give the value 168: form 0, layer 2, cluster 5, followed by a single
    // index byte.
    const uint32_t form = value & 3;
    const uint32_t layer = (value >> 2) & 7;
    const uint32_t cluster = value >> 5;
    uint32_t count = 0;
    switch (form) {
    case 0:
        count = 1;
        break;
    case 1:
        if (!cursor.Read(1, count))
            return false;
        break;
    case 2:
        if (!cursor.Read(2, count))
            return false;
        break;
    // Form 3 carries no indexes. ReadStreet tests for it before each call, so it does not arrive
    // here from there.
    default:
        return true;
    }
    for (uint32_t i = 0; i < count; i++) {
        uint32_t index = 0;
        if (!cursor.Read(1, index))
            return false;
        if (out != nullptr)
            out->push_back(OnBSmallestUnitStreetIntersection::RoadElementReference(layer, cluster, index));
    }
    return true;
}

// A street after its key byte: its value, indexes, intersections and end byte.
bool ReadStreet(Cursor& cursor, uint32_t& form, std::vector<uint32_t>* out)
{
    uint8_t first = 0;
    if (!cursor.Peek(first))
        return false;
    // The value's lowest byte is stored first, so the form can be seen before the 24 bits are
    // read. This matters for form 3, where one byte stands in place of the three.
    form = first & 3;
    if (form == 3) {
        uint32_t ignored = 0;
        return cursor.Read(1, ignored);
    }
    uint32_t value = 0;
    if (!cursor.Read(3, value) || !ReadElements(cursor, value, out))
        return false;
    // Each round takes either one intersection or the end byte; the low two bits of the next byte
    // decide which.
    for (;;) {
        uint8_t next = 0;
        if (!cursor.Peek(next))
            return false;
        if ((next & 3) == 3) {
            uint32_t end = 0;
            return cursor.Read(1, end);
        }
        uint32_t intersection = 0;
        if (!cursor.Read(3, intersection) || !ReadElements(cursor, intersection, out))
            return false;
    }
}

} // namespace

uint32_t OnBSmallestUnitStreetIntersection::RoadElementReference(uint32_t layer, uint32_t cluster, uint32_t index)
{
    // The index takes bits 0-7, the cluster number starts at bit 8 and the layer at bit 29. Layer
    // 2, cluster 5, index 7 gives 0x40000507. The largest layer, 7, still fits into 32 bits.
    return ((layer << 21) + cluster) * 256 + index;
}

bool OnBSmallestUnitStreetIntersection::Lookup(
    const uint8_t* data, uint32_t size, uint32_t groupKey, uint32_t entryKey, std::vector<uint32_t>& references)
{
    Cursor cursor(data, size);
    uint32_t groups = 0;
    if (!cursor.Read(2, groups) || groups == 0)
        return false;
    uint32_t groupSum = 0;
    for (uint32_t g = 0; g < groups; g++) {
        uint32_t key = 0;
        uint32_t streets = 0;
        if (!cursor.Read(2, key) || !cursor.Read(1, streets))
            break;
        // Undoes the difference coding: keys 10, 11, 20 are stored as 10, 0, 8. The sum must be
        // kept up for unwanted groups too, since later keys build on it.
        groupSum = g == 0 ? key : groupSum + key + 1;
        const bool wanted = groupSum == groupKey;
        uint32_t entrySum = 0;
        for (uint32_t s = 0; s < streets; s++) {
            uint32_t entry = 0;
            if (!cursor.Read(1, entry))
                break;
            entrySum = s == 0 ? entry : entrySum + entry + 1;
            uint32_t form = 0;
            // Collected apart from the caller's vector, so that references stays untouched unless
            // the whole street could be read. On success the result is appended to what the caller
            // already had.
            std::vector<uint32_t> found;
            const bool match = wanted && entrySum == entryKey;
            if (!ReadStreet(cursor, form, match ? &found : nullptr))
                break;
            if (match) {
                if (form == 3)
                    return false;
                references.insert(references.end(), found.begin(), found.end());
                return true;
            }
            // Checked after the street is read, when no match was found; later entries can only
            // have larger keys.
            if (wanted && entrySum > entryKey)
                return false;
        }
        if (cursor.Failed()) {
            AssertionFailed("OnBSmallestUnitStreetIntersection", 120);
            return false;
        }
        if (wanted || groupSum > groupKey)
            return false;
    }
    return false;
}
