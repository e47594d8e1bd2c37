#pragma once

#include <cstdint>

class OnBFormatConfigGuidance;

// A junction view of a guidance sub-edge (extension type 4); S successors, T attachments:
//
//   1  u8 record size: junctionViewHeaderSize + 4S + junctionViewAttachmentSize x T (at most 255)
//   2  u8 S     3  u8 T
//   junctionViewHeaderSize: S u32 successor target ids, then T attachments: byte 0 the
//      description, bytes 1-3 the index of its name in the junction view name table (24 bits)
//
// Values that do not fit and indexes beyond their count are reported to the assertion handler;
// values are stored cut.
class OnBGuidanceJunctionView {
public:
    static uint32_t GetSize(const uint8_t* extension) { return extension[1]; }
    static uint32_t GetSuccessorCount(const uint8_t* extension) { return extension[2]; }
    static uint32_t GetAttachmentCount(const uint8_t* extension) { return extension[3]; }
    static uint32_t GetSuccessor(const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t s);
    static uint32_t GetAttachmentDescription(
        const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t t);
    static uint32_t GetAttachmentName(const uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t t);
};

class OnBGuidanceJunctionViewWriter {
public:
    // Each also writes the record size.
    static void SetSuccessorCount(uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t count);
    static void SetAttachmentCount(uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t count);
    static void SetSuccessor(uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t s, uint32_t id);
    static void SetAttachment(uint8_t* extension, const OnBFormatConfigGuidance& guidance, uint32_t t,
        uint32_t description, uint32_t nameIndex);
};
