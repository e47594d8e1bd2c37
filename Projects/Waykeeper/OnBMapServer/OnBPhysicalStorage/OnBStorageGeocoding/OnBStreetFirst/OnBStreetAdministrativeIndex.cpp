/*
 * Stores a list of numbers as a chain of nodes of 1, 2, 3 or 5 bytes and reads it back. The first
 * node keeps two type bits that the next nodes lack, which shifts the other head fields, so Write
 * and Read must agree on which node is first. Read ends at the first node whose follow bit is
 * clear, and GetDataNodeLength uses it to measure a chain.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetFirst/OnBStreetAdministrativeIndex.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBStreetAdministrativeIndex::Write(const std::vector<uint32_t>& numbers, std::vector<uint8_t>& out)
{
    for (size_t i = 0; i < numbers.size(); i++) {
        const bool first = i == 0;
        const bool follows = i + 1 < numbers.size();
        // The head's own bits: 5 in a first node, 3 in a next node.
        const uint32_t shift = first ? 5 : 3;
        const uint32_t number = numbers[i];
        uint32_t length = 0;
        // In a first node, 7 takes one byte, 8 takes two and 2048 takes three. The loop stops at
        // 3, which selects the five-byte form.
        while (length < 3 && number >= (1u << (8 * (length + 1) - shift)))
            length++;
        const uint32_t head = first ? (follows ? 0x04u : 0) | (length << 3) : (follows ? 0x01u : 0) | (length << 1);
        // A full 32-bit number cannot share a word with the head bits, because the shift would
        // push its top bits out. It gets four bytes of its own: 0x80000 in a lone first node
        // becomes 18 00 00 08 00.
        if (length == 3) {
            out.push_back(static_cast<uint8_t>(head));
            OnBByteOrder::AppendUN(out, number, 4);
        } else {
            OnBByteOrder::AppendUN(out, head | (number << shift), length + 1);
        }
    }
}

bool OnBStreetAdministrativeIndex::Read(
    const uint8_t* node, uint32_t available, std::vector<uint32_t>& numbers, uint32_t& length)
{
    numbers.clear();
    length = 0;
    if (available < 1 || (node[0] & 3) != 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    uint32_t at = 0;
    for (bool first = true;; first = false) {
        if (at >= available) {
            WK_ASSERTION_FAILED();
            return false;
        }
        const uint8_t head = node[at];
        const uint32_t code = first ? (head >> 3) & 3 : (head >> 1) & 3;
        const bool follows = (head & (first ? 0x04 : 0x01)) != 0;
        // Code 3 means five bytes, not four: the head byte and the whole number after it.
        const uint32_t size = code == 3 ? 5 : code + 1;
        if (at + size > available) {
            WK_ASSERTION_FAILED();
            return false;
        }
        if (code == 3)
            numbers.push_back(OnBByteOrder::ReadUN(node + at + 1, 4));
        else
            numbers.push_back(OnBByteOrder::ReadUN(node + at, code + 1) >> (first ? 5 : 3));
        at += size;
        if (!follows)
            break;
    }
    // Left at 0 on failure, while numbers can already hold the values of earlier nodes.
    length = at;
    return true;
}

uint32_t OnBStreetAdministrativeIndex::GetDataNodeLength(const uint8_t* node, uint32_t available)
{
    std::vector<uint32_t> numbers;
    uint32_t length = 0;
    return Read(node, available, numbers, length) ? length : 0;
}
