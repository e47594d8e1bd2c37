#pragma once

#include <cstdint>

// The 32-bit ids that the output file gives routing and supra routing edges and nodes.
//
//   routing edge, routing node:  bits 29-31 layer, bits 8-28 cluster number, bits 0-7 position
//   supra edge, supra node:      bits 30-31 set, bit 29 clear, bits 8-28 cluster number, bits 0-7 position
//
// The position is the record's index in its cluster's member list. Readers of the file split the
// cluster number with 19 bits and take the low byte 0xFF for a member that is missing, so an id
// that needs more is a failed check: a cluster number above kMaxClusterNumber, a position above
// 254 (the 256th member and later) and a record its cluster does not list. Each is reported to the
// assertion handler (the compiler then fails the run) and the id keeps the low bits it has room for.
namespace RoutingOutputId {

// The largest cluster number that the file's 19-bit cluster field keeps.
constexpr uint32_t kMaxClusterNumber = 0x7FFFF;
// The largest position in a member list: lists hold at most 255 members.
constexpr int32_t kMaxPosition = 254;

// The id of the member at position (-1: not listed, which gives the low byte 0xFF) of a routing
// cluster of the given layer and number.
uint32_t ForRouting(uint8_t layer, uint32_t clusterNumber, int32_t position);
// The id of the member at position (-1: not listed, which leaves the low byte 0) of a supra routing
// cluster of the given number.
uint32_t ForSupra(uint32_t clusterNumber, int32_t position);

// Splits an id: layer = bits 29-31, cluster number = bits 8-26, index = bits 0-7.
void Split(uint32_t id, uint8_t& layer, int32_t& clusterNumber, int32_t& index);

} // namespace RoutingOutputId
