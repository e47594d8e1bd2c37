#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// One name of a road-name record as the accessor decodes it.
struct OnBDecodedName {
    ZtString m_text; // the first text of the name
    ZtString m_phonemeText; // the first phoneme text, closed by the phoneme language's separator
    uint32_t m_languageCode = 0; // 0 for route-number names where the cluster says so
    uint8_t m_alternativeCoding = 0; // 1: the texts are in the alternative coding
};
