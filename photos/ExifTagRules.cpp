/*
 * Turns the raw value of a tag into display text, with the tag number alone choosing the rule.
 * Most rules look one 16-bit value up in a table and fall back to "Reserved (n)"; the others build
 * their text from several values, from bytes or from a fraction. The helpers hold no state and
 * only read the tag, so the order of calls does not matter. Tags without a rule are reported back
 * to the caller, who then has to produce the text.
 */
#include "photos/ExifTagRules.h"

#include "photos/TiffTag.h"

#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>
#include <vector>

namespace {

// One row of a value table; `text` points to a string literal, so rows can be copied freely and
// own nothing.
struct ExifRuleEntry {
    int value;
    const char* text;
};

// Takes long long so that table values, bytes and counts can share it without being narrowed.
std::string exifRuleReserved(long long value)
{
    return "Reserved (" + std::to_string(value) + ")";
}

// The text of the value in the table, or the reserved text.
template<size_t N> std::string exifRuleLookup(const ExifRuleEntry (&table)[N], int value)
{
    // The array size is part of the parameter type, so a new row in a table is found without a
    // length to adjust. The first match wins, and the order of the rows has no other effect.
    for (const ExifRuleEntry& entry : table)
        if (entry.value == value)
            return entry.text;
    return exifRuleReserved(value);
}

// Fixed notation with 2 decimals in the C locale, whatever the program's.
std::string exifRuleFixed2(double value)
{
    // The classic locale gives a point as the decimal sign and no digit grouping: 1234.5 becomes
    // "1234.50", even where the program's locale would write a comma.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(2);
    out << value;
    return out.str();
}

// Just these two values have a text; a compression of 5, for example, comes out as "Reserved (5)".
const ExifRuleEntry exifRuleCompression[] = { { 1, "uncompressed" }, { 6, "JPEG compression (thumbnails only)" } };
const ExifRuleEntry exifRulePhotometric[] = { { 2, "RGB" }, { 6, "YCbCr" } };
// Rows and columns here are those of the stored image: 1 needs no turning, while 6 has its first
// row at the right-hand side of the visible picture.
const ExifRuleEntry exifRuleOrientation[] = {
    { 1, "The 0th row is at the visual top of the image, and the 0th column is the visual left-hand side" },
    { 2, "The 0th row is at the visual top of the image, and the 0th column is the visual right-hand side." },
    { 3, "The 0th row is at the visual bottom of the image, and the 0th column is the visual right-hand side." },
    { 4, "The 0th row is at the visual bottom of the image, and the 0th column is the visual left-hand side." },
    { 5, "The 0th row is the visual left-hand side of the image, and the 0th column is the visual top." },
    { 6, "The 0th row is the visual right-hand side of the image, and the 0th column is the visual top." },
    { 7, "The 0th row is the visual right-hand side of the image, and the 0th column is the visual bottom." },
    { 8, "The 0th row is the visual left-hand side of the image, and the 0th column is the visual bottom." },
};
const ExifRuleEntry exifRulePlanar[] = { { 1, "chunky format" }, { 2, "planar format" } };
const ExifRuleEntry exifRulePositioning[] = { { 1, "centered" }, { 2, "co-sited" } };
// Starts at 2, so a unit of 1 gives "Reserved (1)".
const ExifRuleEntry exifRuleResolutionUnit[] = { { 2, "inches" }, { 3, "centimeters" } };
// 65535 is the largest 16-bit value, which is one reason why lookups work with int and not with a
// signed 16-bit type.
const ExifRuleEntry exifRuleColorspace[] = { { 1, "sRGB" }, { 65535, "Uncalibrated" } };
const ExifRuleEntry exifRuleExposureProgram[] = {
    { 0, "Not defined" },
    { 1, "Manual" },
    { 2, "Normal program" },
    { 3, "Aperture priority" },
    { 4, "Shutter priority" },
    { 5, "Creative program (biased toward depth of field)" },
    { 6, "Action program (biased toward fast shutter speed)" },
    { 7, "Portrait mode (for closeup photos with the background out of focus)" },
    { 8, "Landscape mode (for landscape photos with the background in focus)" },
};
// 255 is a regular value with its own text; the numbers between 6 and 255 are reserved.
const ExifRuleEntry exifRuleMetering[] = { { 0, "unknown" }, { 1, "Average" }, { 2, "CenterWeightedAverage" },
    { 3, "Spot" }, { 4, "MultiSpot" }, { 5, "Pattern" }, { 6, "Partial" }, { 255, "other" } };
// The numbering has gaps (5 to 8, 16, 25 to 254); a value from a gap gets the reserved text.
const ExifRuleEntry exifRuleLightSource[] = {
    { 0, "unknown" },
    { 1, "Daylight" },
    { 2, "Fluorescent" },
    { 3, "Tungsten (incandescent light)" },
    { 4, "Flash" },
    { 9, "Fine weather" },
    { 10, "Cloudy weather" },
    { 11, "Shade" },
    { 12, "Daylight fluorescent (D 5700 \u2013 7100K)" },
    { 13, "Day white fluorescent (N 4600 \u2013 5400K)" },
    { 14, "Cool white fluorescent (W 3900 \u2013 4500K)" },
    { 15, "White fluorescent (WW 3200 \u2013 3700K)" },
    { 17, "Standard light A" },
    { 18, "Standard light B" },
    { 19, "Standard light C" },
    { 20, "D55" },
    { 21, "D65" },
    { 22, "D75" },
    { 23, "D50" },
    { 24, "ISO studio tungsten" },
    { 255, "other light source" },
};
// The value is a set of bits, but it is looked up as a whole. Bit 0 says fired, bits 1 and 2 tell
// about the return light, bits 3 and 4 hold the mode, bit 5 means no flash function and bit 6
// red-eye reduction. So 93 = 64 + 16 + 8 + 4 + 1 is red-eye reduction, auto mode, return light not
// detected, fired. A combination without a row, such as 2, becomes "Reserved (2)" even though its
// bits could be read one by one.
const ExifRuleEntry exifRuleFlash[] = {
    { 0, "Flash did not fire." },
    { 1, "Flash fired." },
    { 5, "Strobe return light not detected." },
    { 7, "Strobe return light detected." },
    { 9, "Flash fired, compulsory flash mode" },
    { 13, "Flash fired, compulsory flash mode, return light not detected" },
    { 15, "Flash fired, compulsory flash mode, return light detected" },
    { 16, "Flash did not fire, compulsory flash mode" },
    { 24, "Flash did not fire, auto mode" },
    { 25, "Flash fired, auto mode" },
    { 29, "Flash fired, auto mode, return light not detected" },
    { 31, "Flash fired, auto mode, return light detected" },
    { 32, "No flash function" },
    { 65, "Flash fired, red-eye reduction mode" },
    { 69, "Flash fired, red-eye reduction mode, return light not detected" },
    { 71, "Flash fired, red-eye reduction mode, return light detected" },
    { 73, "Flash fired, compulsory flash mode, red-eye reduction mode" },
    { 77, "Flash fired, compulsory flash mode, red-eye reduction mode, return light not detected" },
    { 79, "Flash fired, compulsory flash mode, red-eye reduction mode, return light detected" },
    { 89, "Flash fired, auto mode, red-eye reduction mode" },
    { 93, "Flash fired, auto mode, return light not detected, red-eye reduction mode" },
    { 95, "Flash fired, auto mode, return light detected, red-eye reduction mode" },
};
// 1 and 6 have no row and come out as reserved.
const ExifRuleEntry exifRuleSensing[]
    = { { 2, "One-chip color area sensor" }, { 3, "Two-chip color area sensor" }, { 4, "Three-chip color area sensor" },
          { 5, "Color sequential area sensor" }, { 7, "Trilinear sensor" }, { 8, "Color sequential linear sensor" } };
const ExifRuleEntry exifRuleSceneType[] = { { 1, "A directly photographed image" } };
const ExifRuleEntry exifRuleCustomRendered[] = { { 0, "Normal process" }, { 1, "Custom process" } };
const ExifRuleEntry exifRuleExposureMode[]
    = { { 0, "Auto exposure" }, { 1, "Manual exposure" }, { 2, "Auto bracket" } };
const ExifRuleEntry exifRuleWhiteBalance[] = { { 0, "Auto white balance" }, { 1, "Manual white balance" } };
const ExifRuleEntry exifRuleSceneCapture[]
    = { { 0, "Standard" }, { 1, "Landscape" }, { 2, "Portrait" }, { 3, "Night scene" } };
const ExifRuleEntry exifRuleGainControl[]
    = { { 0, "None" }, { 1, "Low gain up" }, { 2, "High gain up" }, { 3, "Low gain down" }, { 4, "High gain down" } };
// Serves two tags, 0xA408 and 0xA40A, so a changed text shows up in both.
const ExifRuleEntry exifRuleContrast[] = { { 0, "Normal" }, { 1, "Soft" }, { 2, "Hard" } };
const ExifRuleEntry exifRuleSaturation[] = { { 0, "Normal" }, { 1, "Low saturation" }, { 2, "High saturation" } };
const ExifRuleEntry exifRuleDistanceRange[]
    = { { 0, "unknown" }, { 1, "Macro" }, { 2, "Close view" }, { 3, "Distant view" } };

// Up to four characters, ending at a zero byte as a C text would.
std::string exifRuleFourChars(const TiffTag& tag)
{
    // The fifth char stays zero and ends the text when all four bytes are used: 30 32 32 30 gives
    // "0220".
    char chars[5] = {};
    for (int i = 0; i < 4; ++i)
        chars[i] = static_cast<char>(tag.undefinedAt(i));
    return chars;
}

// Zero-terminated parts (photographer, editor) within the count bytes, joined by single spaces.
std::string exifRuleCopyright(const TiffTag& tag)
{
    // A tag that offers no text gives an empty string, not a reserved text.
    if (!tag.text())
        return std::string();
    // Works on a copy of the full byte size, because a C string would end at the first zero and
    // lose the second part. An empty vector is not written to, as its data() may be null.
    std::vector<uint8_t> bytes(static_cast<size_t>(tag.byteSize()));
    if (!bytes.empty())
        tag.write(0, bytes.data());
    std::string result;
    size_t at = 0;
    // For the bytes "A", 0, "B", 0, 0 the first round appends "A" and moves `at` to 2; the second
    // appends " B" and moves it to 4, where only a zero is left, so the loop ends with "A B". An
    // empty first part still counts: 0, "B" gives " B" with the space in front.
    for (bool first = true; at < bytes.size(); first = false) {
        size_t end = at;
        while (end < bytes.size() && bytes[end] != 0)
            ++end;
        if (!first)
            result += ' ';
        result.append(reinterpret_cast<const char*>(bytes.data()) + at, end - at);
        // Steps over the zero byte. If the last part has no terminator, `at` ends up one past the
        // size, which the loops below and above treat as the end.
        at = end + 1;
        // Only zero bytes behind the last part: it was the last one.
        bool more = false;
        for (size_t i = at; i < bytes.size(); ++i)
            more = more || bytes[i] != 0;
        if (!more)
            break;
    }
    return result;
}

// Names the four channels in stored order: the bytes 1, 2, 3, 0 give "Y Cb Cr does not exist ",
// including the space at the end.
std::string exifRuleComponents(const TiffTag& tag)
{
    static const char* const names[] = { "does not exist", "Y", "Cb", "Cr", "R", "G", "B" };
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const uint8_t value = tag.undefinedAt(i);
        // `names` has entries for 0 to 6 only, so this test must come before the value is used as
        // an index.
        if (value > 6)
            text = exifRuleReserved(value);
        else
            text += std::string(names[value]) + " ";
    }
    return text;
}

// The first 8 bytes name the character code and the comment follows from byte 8 on. Only ASCII
// comments are decoded; the other known codes give a fixed German message, and an unknown code is
// shown in hex.
std::string exifRuleUserComment(const TiffTag& tag)
{
    uint8_t code[8];
    for (int i = 0; i < 8; ++i)
        code[i] = tag.undefinedAt(i);
    // Compared with memcmp over the full 8 bytes, since the codes contain zero bytes at which a
    // string comparison would stop.
    if (std::memcmp(code, "ASCII\0\0\0", 8) == 0) {
        std::string text;
        // Zero bytes become commas, so they can't cut the text short: "A", 0, "B" is shown as
        // "A,B". With a count of 8 or less the loop doesn't run and the text is empty.
        for (int i = 8; i < tag.count; ++i)
            text += tag.undefinedAt(i) == 0 ? ',' : static_cast<char>(tag.undefinedAt(i));
        return text;
    }
    if (std::memcmp(code, "JIS\0\0\0\0\0", 8) == 0)
        return "Nicht interpretierbar: JIS momentan nicht unterst\u00fctzt";
    if (std::memcmp(code, "UNICODE\0", 8) == 0)
        return "Nicht interpretierbar: Unicode momentan nicht unterst\u00fctzt";
    if (std::memcmp(code, "\0\0\0\0\0\0\0\0", 8) == 0)
        return "Nicht interpretierbar: Undefined momentan nicht unterst\u00fctzt";
    std::string text = "Reserved: Unknown encoder (";
    for (int i = 0; i < 8; ++i) {
        char hex[4];
        // Two hex digits and the terminator need 3 of the 4 chars, as a byte can't exceed FF.
        std::snprintf(hex, sizeof hex, "%02X", code[i]);
        text += (i ? " " : "") + std::string(hex);
    }
    return text + ")";
}

// The number of values decides the shape: 2 is a point, 3 a circle, 4 a rectangle. The values 10,
// 20, 5 give "subject in circle x=10, y=20, diameter=5"; with another count, the count itself goes
// into the reserved text.
std::string exifRuleSubjectArea(const TiffTag& tag)
{
    auto n = [&](int i) { return std::to_string(tag.shortAt(i)); };
    switch (tag.count) {
    case 2:
        return "subject at point x=" + n(0) + ", y=" + n(1);
    case 3:
        return "subject in circle x=" + n(0) + ", y=" + n(1) + ", diameter=" + n(2);
    case 4:
        return "subject in recangle x=" + n(0) + ", y=" + n(1) + ", area width=" + n(2) + ", area height=" + n(3);
    default:
        return exifRuleReserved(tag.count);
    }
}

} // namespace

// Looks at the tag number but not at the list the tag comes from, so a rule applies wherever its
// number turns up. `text` is replaced when the result is true and left alone when it is false.
bool exifTagRuleText(const TiffTag& tag, std::string& text)
{
    // Read once for the table rules; the rules for bytes and fractions ignore it and use their own
    // accessors.
    const int value = tag.shortAt(0);
    switch (tag.tagId) {
    case 0x0103:
        text = exifRuleLookup(exifRuleCompression, value);
        return true;
    case 0x0106:
        text = exifRuleLookup(exifRulePhotometric, value);
        return true;
    case 0x0112:
        text = exifRuleLookup(exifRuleOrientation, value);
        return true;
    case 0x011C:
        text = exifRuleLookup(exifRulePlanar, value);
        return true;
    case 0x0212:
        // The pair counts as one value: 2,1 is 4:2:2 and 2,2 is 4:2:0, while 1,1 gives "Reserved
        // (1,1)". A single-value table could not tell the first two apart.
        if (tag.shortAt(0) == 2 && tag.shortAt(1) == 1)
            text = "YCbCr4:2:2";
        else if (tag.shortAt(0) == 2 && tag.shortAt(1) == 2)
            text = "YCbCr4:2:0";
        else
            text = "Reserved (" + std::to_string(tag.shortAt(0)) + "," + std::to_string(tag.shortAt(1)) + ")";
        return true;
    case 0x0213:
        text = exifRuleLookup(exifRulePositioning, value);
        return true;
    case 0x0128:
        text = exifRuleLookup(exifRuleResolutionUnit, value);
        return true;
    case 0x8298:
        text = exifRuleCopyright(tag);
        return true;
    case 0x9000:
        text = exifRuleFourChars(tag);
        return true;
    case 0xA000: {
        const std::string version = exifRuleFourChars(tag);
        // The version is compared as text, not as a number, so the leading zero matters and is
        // kept in the reserved text.
        text = version == "0100" ? std::string("Flashpix Format Version 1.0") : "Reserved (" + version + ")";
        return true;
    }
    case 0xA001:
        text = exifRuleLookup(exifRuleColorspace, value);
        return true;
    case 0x9101:
        text = exifRuleComponents(tag);
        return true;
    case 0x9286:
        text = exifRuleUserComment(tag);
        return true;
    case 0x8822:
        text = exifRuleLookup(exifRuleExposureProgram, value);
        return true;
    case 0x9207:
        text = exifRuleLookup(exifRuleMetering, value);
        return true;
    case 0x9208:
        text = exifRuleLookup(exifRuleLightSource, value);
        return true;
    case 0x9209:
        text = exifRuleLookup(exifRuleFlash, value);
        return true;
    case 0x9214:
        text = exifRuleSubjectArea(tag);
        return true;
    case 0xA217:
        text = exifRuleLookup(exifRuleSensing, value);
        return true;
    case 0xA301:
        text = exifRuleLookup(exifRuleSceneType, value);
        return true;
    case 0xA401:
        text = exifRuleLookup(exifRuleCustomRendered, value);
        return true;
    case 0xA402:
        text = exifRuleLookup(exifRuleExposureMode, value);
        return true;
    case 0xA403:
        text = exifRuleLookup(exifRuleWhiteBalance, value);
        return true;
    case 0xA406:
        text = exifRuleLookup(exifRuleSceneCapture, value);
        return true;
    case 0xA407:
        text = exifRuleLookup(exifRuleGainControl, value);
        return true;
    case 0xA408:
    case 0xA40A:
        text = exifRuleLookup(exifRuleContrast, value);
        return true;
    case 0xA409:
        text = exifRuleLookup(exifRuleSaturation, value);
        return true;
    case 0xA40C:
        text = exifRuleLookup(exifRuleDistanceRange, value);
        return true;
    case 0x9203: {
        // Signed, since a brightness may be negative: -5/2 gives "-2.50". The numerator -1 is
        // tested first, so -1/0 is "Unknown" and a zero denominator never reaches the division.
        // The cast to double keeps the fraction that an integer division would drop.
        const auto v = tag.srationalAt(0);
        text = v.first == -1 ? std::string("Unknown")
            : v.second == 0  ? std::string("Brightness unknown")
                             : exifRuleFixed2(static_cast<double>(v.first) / v.second);
        return true;
    }
    case 0x9206: {
        // Unsigned, unlike the rule above, so the marker for infinity is the largest 32-bit value.
        // It wins over a zero denominator; 5/2 gives "2.50", without a unit.
        const auto v = tag.rationalAt(0);
        text = v.first == 0xFFFFFFFFu ? std::string("Infinity")
            : v.second == 0           ? std::string("Distance unknown")
                                      : exifRuleFixed2(static_cast<double>(v.first) / v.second);
        return true;
    }
    case 0x0000: {
        // Needs raw bytes; a tag that has none still counts as handled and gets the German
        // message.
        const uint8_t* bytes = tag.bytes();
        if (!bytes) {
            text = "Nicht interpretierbar";
            return true;
        }
        text.clear();
        // Four small numbers stored as bytes, not as characters, hence the '0' added: 2, 3, 0, 0
        // becomes "2 3 0 0".
        for (int i = 0; i < 4; ++i)
            text += (i ? " " : "") + std::string(1, static_cast<char>('0' + bytes[i]));
        return true;
    }
    default:
        return false;
    }
}
