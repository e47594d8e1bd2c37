/*
 * Holds the label positions of one street name, queues the labels in view and packs the positions
 * into a cache blob. draw only measures and queues; drawQueuedLabels then has the shared queue
 * draw. The blob is a 0 byte, a 32-bit little-endian count and the entries, each with a marker
 * byte, a length byte and its payload; readPositions and writePositions must agree on this layout.
 */
#include "mapdata/features/FeatureStreetName.h"

#include "mapdata/blob/LittleEndian.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/labels/FeatureText.h"
#include "mapdata/labels/StreetLabelQueue.h"
#include "mapdata/manager/FeatureManager.h"

// The base starts fresh, so of its values only id and cacheState are taken over, not the box. Name
// data and positions are deep copies, and each object owns its own.
FeatureStreetName::FeatureStreetName(const FeatureStreetName& other)
    : FeatureLine()
    , nameId(other.nameId)
{
    id = other.id;
    cacheState = other.cacheState;
    if (other.nameData)
        nameData = std::make_unique<FeatureStreetNameData>(*other.nameData);
    for (const auto& p : other.positions)
        positions.push_back(std::make_unique<SimpleNamePosition>(*p));
}

// Unlike the copy constructor this leaves the positions empty and cacheState untouched; clipTo
// relies on the empty list and adds just the positions it wants.
void FeatureStreetName::copyFrom(const FeatureStreetName& other)
{
    id = other.id;
    nameData = other.nameData ? std::make_unique<FeatureStreetNameData>(*other.nameData) : nullptr;
    nameId = other.nameId;
    positions.clear();
}

void FeatureStreetName::addNamePosition(SimpleNamePosition* position)
{
    // Dropping null here lets the loops over positions dereference every entry without a test.
    if (position)
        positions.emplace_back(position);
}

SimpleNamePosition* FeatureStreetName::positionAt(int index) const
{
    if (index < 0 || index >= positionCount())
        return nullptr;
    return positions[static_cast<size_t>(index)].get();
}

bool FeatureStreetName::draw(bool in3D)
{
    if (in3D)
        return true;
    if (positions.empty() || !nameData || nameData->nameCount() == 0)
        return true;
    const char* name = nameData->nameAt(0);
    if (!name || !*name)
        return true;
    FeatureText* text = FeatureText::instance();
    // The size has to be set before measuring, so that width and height fit the street label size.
    text->setSize(streetLabelSize());
    text->measureText(name, textWidth, textHeight, 0);
    const BBox2D view = FeatureManager::instance()->getViewBox();
    const auto queueIfVisible = [&](const SimpleNamePosition& p, bool atFront) {
        if (!p.getBoundingBox(name).isDisjoint(view))
            queueLabel(name, textWidth, textHeight, p, atFront);
    };
    // The two ends go first and with atFront set, then the middle positions. A single position is
    // front and back at once, and the size test keeps it from being queued twice.
    queueIfVisible(*positions.front(), true);
    if (positions.size() > 1)
        queueIfVisible(*positions.back(), true);
    // With four positions this visits indexes 1 and 2.
    for (size_t i = 1; i + 1 < positions.size(); ++i)
        queueIfVisible(*positions[i], false);
    return true;
}

bool FeatureStreetName::storeToCache(TreeId tile)
{
    if (cacheState != 2)
        return true;
    // The blob lives outside the lambda, so its bytes remain valid until insertRow returns and not
    // just during the bind.
    const std::vector<std::uint8_t> blob = writePositions();
    const bool ok = FeatureManager::instance()->insertRow(
        FeatureManager::streetNamePositionInsert, [&](SQLPreparedCommand& insert) {
            return insert.bindInt(0, static_cast<std::int32_t>(tile.getValue())) && insert.bindInt(1, nameId)
                && insert.bindBlob(2, blob.data(), static_cast<int>(blob.size()));
        });
    if (ok)
        cacheState = 0;
    return ok;
}

// Only anchors count, not the extent of the text, so the answer is true exactly when clipTo would
// return a copy.
bool FeatureStreetName::intersects(const BBox2D& box) const
{
    for (const auto& p : positions)
        if (box.contains(p->getAnchor()))
            return true;
    return false;
}

std::unique_ptr<FeatureStreetName> FeatureStreetName::clipTo(const BBox2D& box) const
{
    auto clipped = std::make_unique<FeatureStreetName>();
    clipped->copyFrom(*this);
    for (const auto& p : positions)
        if (box.contains(p->getAnchor()))
            clipped->addNamePosition(new SimpleNamePosition(*p));
    if (clipped->positions.empty())
        return nullptr;
    return clipped;
}

void FeatureStreetName::readPositions(const void* data, int size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // A null or empty blob or another first byte keeps the present positions. Past this test they
    // are replaced, and a blob shorter than 5 bytes leaves none.
    if (!bytes || size <= 0 || bytes[0] != 0)
        return;
    positions.clear();
    if (size < 5)
        return;
    // The count is taken as signed, so a value from 2^31 upwards turns negative and the loop reads
    // nothing.
    const std::int32_t count = static_cast<std::int32_t>(LittleEndian::u32(bytes + 1));
    int offset = 5;
    for (std::int32_t i = 0; i < count; ++i) {
        // Only within the blob: an entry whose head or payload would pass its end ends the reading.
        if (size - offset < 2 || bytes[offset] != 1)
            break;
        const int length = bytes[offset + 1];
        // An entry may end exactly at the blob's end: size 20, offset 5 and length 13 leave 20 - 5
        // - 2 = 13 and pass. Entries read before a break are kept.
        if (size - offset - 2 < length)
            break;
        auto position = std::make_unique<SimpleNamePosition>();
        position->deserialize(bytes + offset + 2, length);
        positions.push_back(std::move(position));
        offset += 2 + length;
    }
}

std::vector<std::uint8_t> FeatureStreetName::writePositions() const
{
    std::vector<std::uint8_t> out;
    out.push_back(0);
    LittleEndian::append32(out, static_cast<std::uint32_t>(positions.size()));
    for (const auto& p : positions) {
        const std::vector<std::uint8_t> payload = p->serialize();
        out.push_back(static_cast<std::uint8_t>(p->type() == 1 ? 1 : 0));
        // The length has a single byte, so the format holds payloads of at most 255 bytes.
        out.push_back(static_cast<std::uint8_t>(payload.size()));
        out.insert(out.end(), payload.begin(), payload.end());
    }
    // One zero byte per position follows the entries; readPositions stops after the counted
    // entries and does not look at them. Two payloads of 10 bytes give 5 + 2 * 12 + 2 = 31 bytes.
    out.insert(out.end(), positions.size(), 0);
    return out;
}

void FeatureStreetName::queueLabel(
    const char* text, double width, double height, const NamePosition& position, bool atFront)
{
    StreetLabelQueue::queue(text, width, height, position, atFront);
}

// Call this after the draw calls of the street names, since their labels gather in the one queue.
void FeatureStreetName::drawQueuedLabels()
{
    StreetLabelQueue::drawQueued();
}
