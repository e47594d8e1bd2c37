/*
 * Reads and sets the packed fields of a road-name cluster's header. Bit positions count from the
 * lowest bit of byte 0, so position 40 is bit 0 of byte 5. The format keys decide which optional
 * fields the header holds: Decode falls back to defaults for absent ones, and the setters report
 * an absent flag and leave the header as it is.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameCluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kSource = "OnBStorageRoadNameCluster";

bool Bit(const uint8_t* bytes, uint32_t bitPosition)
{
    return ((bytes[bitPosition >> 3] >> (bitPosition & 7)) & 1) != 0;
}

void SetBit(uint8_t* bytes, uint32_t bitPosition, bool value)
{
    const uint8_t mask = static_cast<uint8_t>(1u << (bitPosition & 7));
    if (value)
        bytes[bitPosition >> 3] |= mask;
    else
        bytes[bitPosition >> 3] &= static_cast<uint8_t>(~mask);
}

// A count field of the header: the key's default when the field has no width.
uint32_t Count(const uint8_t* header, uint32_t position, uint32_t width, uint32_t fallback)
{
    // The fallback stands for a missing field, not for a zero one: a field that has a width and
    // holds 0 gives 0.
    if (width == 0)
        return fallback;
    uint32_t value = 0;
    // The lowest bit comes first and the field may cross a byte boundary. With position 46 and
    // width 3, set bits 46 and 48 give 1 + 4 = 5.
    for (uint32_t i = 0; i < width && i < 32; i++)
        value |= (Bit(header, position + i) ? 1u : 0u) << i;
    return value;
}

} // namespace

void OnBStorageRoadNameCluster::SetPhonemeLanguageFlag(uint8_t* header, OnBFormatConfigSet& set, bool value)
{
    if (set.GetRoadNameConfig()->m_phonemeLanguageFlag != 1) {
        AssertionFailed(kSource, 60);
        return;
    }
    // The same bit that Decode tests as header[5] & 0x01, under the same key condition; the two
    // must change together.
    SetBit(header, 40, value);
    if (Bit(header, 40) != value)
        AssertionFailed(kSource, 64);
}

void OnBStorageRoadNameCluster::SetRouteNumberLanguageFlag(uint8_t* header, OnBFormatConfigSet& set, bool value)
{
    const OnBFormatConfigRoadName& keys = *set.GetRoadNameConfig();
    // The flag must lie inside the header, whose size is key 31.
    if (keys.m_routeNumberLanguageFlagPresent != 1
        || keys.m_routeNumberLanguageFlagPosition >= 8u * keys.m_areaTableCountOffset) {
        AssertionFailed(kSource, 75);
        return;
    }
    SetBit(header, keys.m_routeNumberLanguageFlagPosition, value);
    if (Bit(header, keys.m_routeNumberLanguageFlagPosition) != value)
        AssertionFailed(kSource, 79);
}

void OnBStorageRoadNameCluster::Decode(const uint8_t* header, OnBFormatConfigSet& set, DecodedHeader& decoded)
{
    const OnBFormatConfigRoadName& keys = *set.GetRoadNameConfig();
    const OnBFormatConfigShared& shared = *set.GetSharedConfig();
    decoded = DecodedHeader();
    // A byte 3 of 0x0D, for example, means language bytes, phoneme parts and name coding 1.
    decoded.m_multiLanguage = (header[3] & 0x01) != 0;
    decoded.m_reservedBit = (header[3] & 0x02) != 0;
    decoded.m_somePhoneme = (header[3] & 0x04) != 0;
    decoded.m_nameCoding = (header[3] >> 3) & 3;
    // The key is tested first, so byte 5 is not read for this flag when the format has no such
    // flag.
    decoded.m_phonemeLanguage = keys.m_phonemeLanguageFlag == 1 && (header[5] & 0x01) != 0;
    decoded.m_transliterationCoding = shared.m_key161;
    decoded.m_phonemeCoding = shared.m_key162;
    decoded.m_clusterLanguage = header[4];
    decoded.m_textsPerName = Count(header, keys.m_textCountPosition, keys.m_textCountWidth, keys.m_textsPerName);
    decoded.m_textsPerNameAlternative = Count(
        header, keys.m_alternativeTextCountPosition, keys.m_alternativeTextCountWidth, keys.m_textsPerNameAlternative);
    decoded.m_phonemeTextsPerName
        = Count(header, keys.m_phonemeTextCountPosition, keys.m_phonemeTextCountWidth, keys.m_phonemeTextsPerName);
    // An absent flag counts as true, so route-number names then have language code 0.
    decoded.m_routeNumberLanguageZero
        = keys.m_routeNumberLanguageFlagPresent != 1 || Bit(header, keys.m_routeNumberLanguageFlagPosition);
}
