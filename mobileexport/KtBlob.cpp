/*
 * Stores records as a text-like byte stream in which each value is the difference to the previous
 * value of the same field name. readNext decodes one record and adds its differences to the
 * running values, which currentRecord turns into a model. append first reads to the end, because a
 * new difference needs the last stored values. Reading is therefore forward only, and reading and
 * appending share one position.
 */
#include "mobileexport/KtBlob.h"

#include "mobileexport/KtBlobRecord.h"

#include <cmath>

namespace {

// Units of 0.00001 of a type-3 value.
std::int64_t blobUnitsOf(double value)
{
    // Rounds to the nearest unit: 8.123456 becomes 812346.
    return static_cast<std::int64_t>(std::floor(value * 100000.0 + 0.5));
}

// One value at position p; false when p is already at the end. cut tells that the bytes ended
// while the value announced more.
bool decodeBlobValue(const std::vector<char>& bytes, int& p, std::int64_t& value, bool& cut)
{
    if (p < 0 || static_cast<std::size_t>(p) >= bytes.size())
        return false;
    std::uint64_t acc = 0;
    int shift = 0;
    signed char c = 0;
    // Five bits per byte, lowest group first; a byte above 94 announces another. Bytes 103 and 69
    // give 8 + 6 * 32 = 200, and the clear lowest bit makes that +100.
    do {
        c = static_cast<signed char>(bytes[static_cast<std::size_t>(p)]);
        ++p;
        // Past 64 bits further groups have nowhere to go.
        if (shift < 64)
            acc |= (static_cast<std::uint64_t>((c - 63) & 31)) << shift;
        shift += 5;
    } while (c > 94 && static_cast<std::size_t>(p) < bytes.size());
    cut = c > 94;
    const std::int64_t half = static_cast<std::int64_t>(acc) >> 1;
    value = (acc & 1) ? ~half : half;
    return true;
}

} // namespace

// Fields of the same name share one running value: names x, y, x give the slots 0, 1, 0, with two
// running values but three differences.
KtBlob::KtBlob(const KtBlobType& blobType, KtBaseRecord* blobStorage)
    : type(blobType)
    , typeName(blobType.name())
    , storage(blobStorage)
{
    for (const KtBlobField& field : type.fields()) {
        std::size_t slot = 0;
        while (slot < slotNames.size() && slotNames[slot] != field.name())
            ++slot;
        if (slot == slotNames.size())
            slotNames.push_back(field.name());
        slotOf.push_back(slot);
    }
    running.assign(slotNames.size(), 0);
    deltas.assign(slotOf.size(), 0);
}

// Counts the bytes that end a value, plus a cut one at the end, and rounds up: 7 values of 3
// fields count as 3 records, though readNext will not deliver the incomplete last one.
std::size_t KtBlob::recordCount(const std::vector<char>& bytes, std::size_t fields)
{
    std::size_t values = 0;
    for (const char byte : bytes)
        values += static_cast<signed char>(byte) > 94 ? 0 : 1;
    if (!bytes.empty() && static_cast<signed char>(bytes.back()) > 94)
        ++values;
    return fields == 0 ? 0 : (values + fields - 1) / fields;
}

std::int64_t KtBlob::currentUnits(std::size_t field) const
{
    return haveRunning && field < slotOf.size() ? running[slotOf[field]] : 0;
}

// The sign moves into the lowest bit, so small negative numbers stay short: -1 becomes 1 and is
// stored as the single byte 64.
std::vector<char> KtBlob::encodeValue(std::int64_t value)
{
    std::uint64_t u = static_cast<std::uint64_t>(value) << 1;
    if (value < 0)
        u = ~u;
    std::vector<char> code;
    while (static_cast<std::int64_t>(u) >= 32) {
        code.push_back(static_cast<char>((u & 31) + 95));
        u = static_cast<std::uint64_t>(static_cast<std::int64_t>(u) >> 5);
    }
    code.push_back(static_cast<char>((u + 63) & 0xff));
    return code;
}

bool KtBlob::readNext()
{
    const std::vector<char>& bytes = storage->bytes(typeName);
    if (position < 0 || static_cast<std::size_t>(position) >= bytes.size())
        return false;
    int p = position;
    // The record's values first: a record the bytes end inside leaves the running values as they were.
    for (std::size_t i = 0; i < slotOf.size(); ++i) {
        bool cut = false;
        if (!decodeBlobValue(bytes, p, deltas[i], cut)) {
            damaged = true;
            position = static_cast<int>(bytes.size());
            return false;
        }
        if (cut)
            damaged = true;
    }
    for (std::size_t i = 0; i < slotOf.size(); ++i) {
        std::int64_t& value = running[slotOf[i]];
        // Unsigned arithmetic wraps where signed overflow would be undefined; append subtracts the
        // same way, so the sum restores the value.
        value = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + static_cast<std::uint64_t>(deltas[i]));
    }
    haveRunning = true;
    position = p;
    return true;
}

KtModelData KtBlob::currentRecord() const
{
    KtModelData model;
    if (!haveRunning)
        return model;
    for (std::size_t i = 0; i < slotOf.size(); ++i) {
        const KtBlobField& field = type.fields()[i];
        const std::int64_t value = running[slotOf[i]];
        switch (field.type()) {
        case 1:
            model.setInt(field.name(), static_cast<std::int32_t>(value));
            break;
        case 2:
            model.setInt64(field.name(), value);
            break;
        case 3:
            model.setDouble(field.name(), static_cast<double>(value) * 0.00001);
            break;
        // Fields of other types are left out of the model, although their values were consumed
        // from the stream.
        default:
            break;
        }
    }
    return model;
}

void KtBlob::append(const KtModelData& model)
{
    // Also moves the reading position: afterwards the appended record is the current one.
    while (readNext()) { }
    for (std::size_t i = 0; i < slotOf.size(); ++i) {
        const KtBlobField& field = type.fields()[i];
        std::int64_t value = 0;
        switch (field.type()) {
        case 1:
            value = model.getInt(field.name());
            break;
        case 2:
            value = model.getInt64(field.name());
            break;
        case 3:
            value = blobUnitsOf(model.getDouble(field.name()));
            break;
        // Other types still write a value, which keeps the number of values per record constant.
        default:
            break;
        }
        std::int64_t& last = running[slotOf[i]];
        const std::vector<char> code = encodeValue(
            static_cast<std::int64_t>(static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(last)));
        storage->append(typeName, code);
        last = value;
        // Keeps the position at the end of the stream, so the next append has nothing to replay.
        position += static_cast<int>(code.size());
    }
    haveRunning = true;
}
