#pragma once

#include <string>

class TiffTag;

// The catalogue's value-to-text rule of the tag: true with `text` set for the 32 tags that have a
// rule of their own (Compression, Orientation, Flash, User comment, ...), false for the others,
// whose text is their own toString(). A rule reads through the typed accessors, so a tag of another
// type than the rule expects sees their defaults.
bool exifTagRuleText(const TiffTag& tag, std::string& text);
