/*
 * Measures, writes and reads name blocks, whose parts have no stored lengths and are found by
 * stepping from terminator to terminator. GetSize and Append share the phoneme encoder, so the
 * measured size matches the bytes written. Append passes its output through Read as a check, and
 * the caller must give Read the same phoneme coding that was used for writing.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCName.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// The phoneme text in coding with its terminator; an unknown coding gives an empty text.
std::vector<uint8_t> TmcNameEncodePhoneme(const ZtString& text, uint32_t coding)
{
    std::vector<uint8_t> bytes;
    if (coding == 0 || coding == 1) {
        const ZtByteArray encoded = coding == 0 ? text.ToLatin1() : text.ToUtf8();
        bytes.assign(encoded.GetConstData(), encoded.GetConstData() + encoded.GetSize());
        bytes.push_back(0);
    } else if (coding == 2) {
        const char16_t* units = text.ToUtf16();
        // Writes each unit low byte first, whatever the byte order of the host. The terminator is
        // then a whole zero unit, two bytes.
        for (int32_t i = 0; i < text.GetLength(); i++) {
            bytes.push_back(static_cast<uint8_t>(units[i]));
            bytes.push_back(static_cast<uint8_t>(units[i] >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
    } else {
        WK_ASSERTION_FAILED();
    }
    return bytes;
}

uint32_t TmcNameUtf8Size(const ZtString& text)
{
    return static_cast<uint32_t>(text.ToUtf8().GetSize()) + 1;
}

} // namespace

namespace OnBTMCNameBlock {

uint32_t GetSize(const OnBTMCName& name, uint32_t phonemeCoding)
{
    // The 2 stands for the language and phoneme code bytes. Text Ab with phoneme x takes 2 + 3 + 2
    // = 7 bytes in coding 1, and 2 + 3 + 4 = 9 in coding 2.
    return 2 + TmcNameUtf8Size(name.m_text)
        + static_cast<uint32_t>(TmcNameEncodePhoneme(name.m_phoneme, phonemeCoding).size());
}

void Append(std::vector<uint8_t>& out, const OnBTMCName& name, uint32_t phonemeCoding)
{
    WK_ASSERT(name.m_languageCode < 128);
    WK_ASSERT(name.m_phonemeCode < 128);
    // Kept as an index because the insertions below may move the buffer; out may already hold
    // earlier data.
    const size_t start = out.size();
    out.push_back(static_cast<uint8_t>((name.m_languageCode & 0x7F) | (name.m_transliterated ? 0x80 : 0)));
    const ZtByteArray text = name.m_text.ToUtf8();
    out.insert(out.end(), text.GetConstData(), text.GetConstData() + text.GetSize());
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(name.m_phonemeCode & 0x7F));
    const std::vector<uint8_t> phoneme = TmcNameEncodePhoneme(name.m_phoneme, phonemeCoding);
    out.insert(out.end(), phoneme.begin(), phoneme.end());

    OnBTMCName back;
    // Extra text is turned off here because Append does not write one.
    const uint32_t size = Read(out.data() + start, out.size() - start, phonemeCoding, false, 0, back);
    WK_ASSERT(size == out.size() - start);
    WK_ASSERT(back.m_text == name.m_text);
    // Also catches a phoneme text that the coding cannot hold, such as a character outside Latin-1
    // in coding 0.
    WK_ASSERT(back.m_phoneme == name.m_phoneme);
    // Masked like the written byte, so a code of 128 or more is reported only by the check at the
    // top.
    WK_ASSERT(back.m_phonemeCode == (name.m_phonemeCode & 0x7F));
}

uint32_t Read(const uint8_t* block, size_t available, uint32_t phonemeCoding, bool hasExtraText, uint32_t extraCoding,
    OnBTMCName& out)
{
    out = OnBTMCName();
    if (block == nullptr || available < 1) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    out.m_languageCode = block[0] & 0x7F;
    out.m_transliterated = (block[0] & 0x80) != 0;
    size_t at = 1;
    const uint32_t textSize = OnBHelper::GetStringSize(block + at, 1, available - at);
    // A present text takes at least its terminator, so size 0 can only mean failure. On this and
    // later failures out keeps the fields read so far, and the caller must go by the return value.
    if (textSize == 0)
        return 0;
    out.m_text = OnBHelper::DecodeString(block + at, 1, available - at);
    at += textSize;
    if (hasExtraText) {
        // Needs the single byte and at least one byte of text after it.
        if (at + 1 >= available) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        at += 1;
        const uint32_t extraSize = OnBHelper::GetStringSize(block + at, extraCoding, available - at);
        if (extraSize == 0)
            return 0;
        at += extraSize;
    }
    // The text may have ended exactly at the limit, leaving no phoneme code byte to read.
    if (at >= available) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    out.m_phonemeCode = block[at] & 0x7F;
    at += 1;
    const uint32_t phonemeSize = OnBHelper::GetStringSize(block + at, phonemeCoding, available - at);
    if (phonemeSize == 0)
        return 0;
    out.m_phoneme = OnBHelper::DecodeString(block + at, phonemeCoding, available - at);
    return static_cast<uint32_t>(at + phonemeSize);
}

} // namespace OnBTMCNameBlock
