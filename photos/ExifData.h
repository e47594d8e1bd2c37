#pragma once

#include "photos/TiffTag.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// A coordinate as stored in a picture: magnitude in degrees and the letter N, S, E or W.
struct GpsCoordinate {
    double degrees = 0.0;
    char ref = 0;
};

struct ExifDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// An angle in whole degrees, whole minutes and seconds.
struct DegreeParts {
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
};

// degrees = floor(angle), minutes = floor((angle - degrees) x 60), seconds the rest x 60. The GPS
// tags 2 and 4 are built from it as degrees/1, minutes/1, (seconds x 100, cut)/100.
DegreeParts splitDegrees(double angle);

// The tags of one picture file in five lists: 0 IFD0, 1 the thumbnail directory, 2 the EXIF
// directory, 3 the GPS directory, 4 further directories. Owns its tags; a list keeps the order
// in which tags were added.
class ExifData {
public:
    enum { Ifd0 = 0, Ifd1 = 1, Exif = 2, Gps = 3, Unknown = 4, ListCount = 5 };

    // Takes ownership; nothing for a null tag or a list out of range.
    void add(int list, TiffTag* tag);
    int count(int list) const;
    // Null for an index out of range.
    TiffTag* tag(int list, int index) const;
    // Index of the first tag of the number in the list, or -1.
    int findTag(int list, int tagId) const;
    // The catalogue name of a tag, or "Unbekannt (id=<number>)".
    std::string tagName(int list, int index) const;
    // The tag's value as text by the catalogue's rule (ExifTagRules.h; else its toString); empty for
    // a tag outside the catalogue or the list.
    std::string tagText(int list, int index) const;
    // The date text (year:month:day hour:minute:second) of the tag, read at fixed positions (the
    // separators are not checked); false when the list lacks it or its text is shorter than 19
    // characters.
    bool dateTime(int list, int tagId, ExifDateTime& result) const;
    // Tag 2 (latitude) or 4 (longitude) of the list as degrees + minutes/60 + seconds/3600 with the
    // letter of tag 1 or 3 (N or E when that is missing); false for other tags or when absent.
    bool gpsCoordinate(int list, int tagId, GpsCoordinate& result) const;

private:
    std::array<std::vector<std::unique_ptr<TiffTag>>, ListCount> lists;
};
