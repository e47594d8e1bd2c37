#include "photos/TiffTag.h"

namespace {
const int typeSizes[13] = { 0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8 };
}

int TiffTag::typeSize(int type) { return type >= 0 && type <= 12 ? typeSizes[type] : 0; }

TiffTag* TiffTag::create(int type, int count, int tagId)
{
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 9: case 10: break;
    default: return nullptr;
    }
    auto* tag = new TiffTag;
    tag->type = static_cast<uint16_t>(type);
    tag->count = static_cast<uint16_t>(count);
    tag->tagId = static_cast<uint16_t>(tagId);
    tag->values.assign(static_cast<size_t>(tag->count) * typeSize(type) + (type == 2 ? 1 : 0), 0);
    return tag;
}

void TiffTag::read(ByteOrder order, const uint8_t* source)
{
    const int unit = type == 5 || type == 10 ? 4 : typeSize(type);
    const int n = static_cast<int>(count) * typeSize(type);
    for (int i = 0; i < n; i += unit)
        for (int b = 0; b < unit; ++b)
            values[i + b] = source[i + (order == 0 ? b : unit - 1 - b)];
}

void TiffTag::write(ByteOrder order, uint8_t* target) const
{
    const int unit = type == 5 || type == 10 ? 4 : typeSize(type);
    const int n = static_cast<int>(count) * typeSize(type);
    for (int i = 0; i < n; i += unit)
        for (int b = 0; b < unit; ++b)
            target[i + (order == 0 ? b : unit - 1 - b)] = values[i + b];
}

uint32_t TiffTag::rawAt(int index, int size) const
{
    if (index < 0 || (index + 1) * size > static_cast<int>(count) * typeSize(type))
        return 0;
    uint32_t v = 0;
    for (int b = size - 1; b >= 0; --b)
        v = (v << 8) | values[index * size + b];
    return v;
}

void TiffTag::setRaw(int index, int size, uint32_t value)
{
    if (index < 0 || (index + 1) * size > static_cast<int>(count) * typeSize(type))
        return;
    for (int b = 0; b < size; ++b)
        values[index * size + b] = static_cast<uint8_t>(value >> (8 * b));
}

const uint8_t* TiffTag::bytes() const { return type == 1 ? values.data() : nullptr; }
const char* TiffTag::text() const { return type == 2 ? reinterpret_cast<const char*>(values.data()) : nullptr; }
uint8_t TiffTag::undefinedAt(int index) const { return type == 7 ? static_cast<uint8_t>(rawAt(index, 1)) : 0; }
uint16_t TiffTag::shortAt(int index) const { return type == 3 ? static_cast<uint16_t>(rawAt(index, 2)) : 0; }
uint32_t TiffTag::longAt(int index) const { return type == 4 ? rawAt(index, 4) : 0; }
int32_t TiffTag::slongAt(int index) const { return type == 9 ? static_cast<int32_t>(rawAt(index, 4)) : 0; }

std::pair<uint32_t, uint32_t> TiffTag::rationalAt(int index) const
{
    if (type != 5)
        return { 0, 0 };
    return { rawAt(2 * index, 4), rawAt(2 * index + 1, 4) };
}

std::pair<int32_t, int32_t> TiffTag::srationalAt(int index) const
{
    if (type != 10)
        return { 0, 0 };
    return { static_cast<int32_t>(rawAt(2 * index, 4)), static_cast<int32_t>(rawAt(2 * index + 1, 4)) };
}

void TiffTag::setByte(int index, uint8_t value)
{
    if (type == 1 || type == 2 || type == 7)
        setRaw(index, 1, value);
}

void TiffTag::setRational(int index, uint32_t numerator, uint32_t denominator)
{
    if (type != 5 || index < 0 || index >= count)
        return;
    setRaw(2 * index, 4, numerator);
    setRaw(2 * index + 1, 4, denominator);
}

std::string TiffTag::toString() const
{
    if (type == 1 || type == 7)
        return "Nicht interpretierbar";
    if (type == 2)
        return std::string(text());
    std::string result;
    for (int i = 0; i < count; ++i) {
        if (!result.empty())
            result += ' ';
        switch (type) {
        case 3: result += std::to_string(shortAt(i)); break;
        case 4: result += std::to_string(longAt(i)); break;
        case 9: result += std::to_string(slongAt(i)); break;
        case 5: result += std::to_string(rationalAt(i).first) + "/" + std::to_string(rationalAt(i).second); break;
        case 10:
            result += std::to_string(srationalAt(i).first) + "/" + std::to_string(srationalAt(i).second);
            break;
        }
    }
    return result;
}
