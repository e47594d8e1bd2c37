/*
 * Stores the tags of a picture in separate lists and derives names, texts, dates and coordinates
 * from them. The readers look a tag up by number with findTag and then go through its text or its
 * rationals. Tags are owned by the lists, so a pointer from tag() is valid as long as this object
 * keeps them.
 */
#include "photos/ExifData.h"

#include "photos/ExifTagRules.h"
#include "photos/ExifTagTable.h"

#include <cmath>
#include <cstdlib>

#include <cstring>

void ExifData::add(int list, TiffTag* tag)
{
    // Owned before the checks, so a tag for a list out of range is deleted and not leaked.
    std::unique_ptr<TiffTag> owned(tag);
    if (owned && list >= 0 && list < ListCount)
        lists[list].push_back(std::move(owned));
}

int ExifData::count(int list) const
{
    return list >= 0 && list < ListCount ? static_cast<int>(lists[list].size()) : 0;
}

TiffTag* ExifData::tag(int list, int index) const
{
    // count() is 0 for a list out of range, so this check covers a wrong list too.
    if (index < 0 || index >= count(list))
        return nullptr;
    return lists[list][index].get();
}

int ExifData::findTag(int list, int tagId) const
{
    for (int i = 0; i < count(list); ++i)
        if (lists[list][i]->tagId == tagId)
            return i;
    return -1;
}

std::string ExifData::tagName(int list, int index) const
{
    const TiffTag* t = tag(list, index);
    if (!t)
        return std::string();
    const int known = exifTagIndex(t->tagId);
    if (known >= 0)
        return exifTagNames[known].name;
    return "Unbekannt (id=" + std::to_string(t->tagId) + ")";
}

std::string ExifData::tagText(int list, int index) const
{
    const TiffTag* t = tag(list, index);
    if (!t || exifTagIndex(t->tagId) < 0)
        return std::string();
    std::string text;
    if (exifTagRuleText(*t, text))
        return text;
    return t->toString();
}

bool ExifData::dateTime(int list, int tagId, ExifDateTime& result) const
{
    const int index = findTag(list, tagId);
    if (index < 0)
        return false;
    const std::string text = tagText(list, index);
    // The seconds take positions 17 and 18, as in "2021:05:09 14:03:07". A part without leading
    // digits becomes 0 through atoi.
    if (text.size() <= 18)
        return false;
    auto number = [&](int from, int length) { return std::atoi(text.substr(from, length).c_str()); };
    result.year = number(0, 4);
    result.month = number(5, 2);
    result.day = number(8, 2);
    result.hour = number(11, 2);
    result.minute = number(14, 2);
    result.second = number(17, 2);
    return true;
}

bool ExifData::gpsCoordinate(int list, int tagId, GpsCoordinate& result) const
{
    if (tagId != 2 && tagId != 4)
        return false;
    const int index = findTag(list, tagId);
    if (index < 0)
        return false;
    const TiffTag* value = lists[list][index].get();
    // A zero denominator counts as 0. With 48/1, 30/1 and 36/1 the result is 48 + 0.5 + 0.01 =
    // 48.51.
    auto part = [&](int i) {
        const auto r = value->rationalAt(i);
        return r.second == 0 ? 0.0 : static_cast<double>(r.first) / static_cast<double>(r.second);
    };
    result.degrees = part(0) + part(1) / 60.0 + part(2) / 3600.0;
    const int refIndex = findTag(list, tagId - 1);
    const char* letter = refIndex >= 0 ? lists[list][refIndex]->text() : nullptr;
    result.ref = letter ? letter[0] : (tagId == 2 ? 'N' : 'E');
    return true;
}

DegreeParts splitDegrees(double angle)
{
    // 10.5125 gives 10, 30 and 45. As floor rounds down, minutes and seconds are not negative even
    // for negative angles: -10.25 gives -11, 45 and 0.
    DegreeParts parts;
    parts.degrees = std::floor(angle);
    const double minutes = (angle - parts.degrees) * 60.0;
    parts.minutes = std::floor(minutes);
    parts.seconds = (minutes - parts.minutes) * 60.0;
    return parts;
}
