#pragma once

#include <cstdint>

// Tables of the 8-bit code pages of ZtChar: entry i is the UTF-16 unit of the byte 0xA0 + i; an
// entry 0 marks a byte that the code page leaves undefined. Bytes below 0xA0 stand for themselves.
extern const uint16_t kCodePageLatin2[96];
extern const uint16_t kCodePageLatin4[96];
extern const uint16_t kCodePageCyrillic[96];
extern const uint16_t kCodePageGreek[96];
extern const uint16_t kCodePageTurkish[96];
