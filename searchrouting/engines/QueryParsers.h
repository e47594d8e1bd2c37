#pragma once

#include <QString>

#include <cstdint>

// The readings of a typed place, postal code or address query that the searches and the type-ahead
// lists share. Pure functions of the text; nothing is reported.

// The first part of a query: a postal code, a postal code with a name, or a name.
struct PostalCodeAndName {
    bool isPostal = false; // digits were typed first (alone or before a blank)
    QString name; // the name after the digits; the whole text when isPostal is false
    QString digits; // the typed digits, empty when isPostal is false
    std::int32_t lowest = 0; // the digits padded with 0s to the postal code length
    std::int32_t highest = 0; // ... and with 9s
};

// The part after a comma: a street and maybe a house number.
struct StreetAndHouseNumber {
    bool hasHouseNumber = false;
    QString street;
    std::int32_t houseNumber = -1;
};

// Returns whether the text is a postal code, or digits, a blank and a name. Without a blank the
// text must be digits only. postalCodeLength pads the range; digits as long or longer give their
// own value for both bounds.
bool parsePostalCodeAndName(const QString& text, int postalCodeLength, PostalCodeAndName& out);
// The same with the feature configuration's postal code length ("PLZLEN").
bool parsePostalCodeAndName(const QString& text, PostalCodeAndName& out);

// Returns whether the last blank-separated word of the text is a number above 0 (the house number);
// the street is then the other words joined by single blanks, else the whole text.
bool parseStreetAndHouseNumber(const QString& text, StreetAndHouseNumber& out);

// Splits at the first comma: the trimmed text before it is read as postal code and name, the trimmed
// text after it as street and house number. Returns whether there was a comma.
bool parseAddressQuery(
    const QString& text, int postalCodeLength, PostalCodeAndName& place, StreetAndHouseNumber& street);
bool parseAddressQuery(const QString& text, PostalCodeAndName& place, StreetAndHouseNumber& street);
