/*
 * Splits typed query text into postal code, place name, street and house number. The address
 * reading cuts at the first comma and hands the trimmed halves to the other two parsers, which
 * reset their output before filling it. The overloads without a length take it from the feature
 * manager.
 */
#include "searchrouting/engines/QueryParsers.h"

#include "mapdata/manager/FeatureManager.h"

#include <QStringList>

namespace {

// Accepts ASCII digits only, so digits of other scripts, signs and the empty text fail.
bool onlyDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Without a manager the length is 0; no digits are shorter than that, so the range is never
// padded.
int configuredPostalCodeLength()
{
    FeatureManager* manager = FeatureManager::instance();
    return manager ? manager->getPostalCodeLength() : 0;
}

} // namespace

bool parsePostalCodeAndName(const QString& text, int postalCodeLength, PostalCodeAndName& out)
{
    out = PostalCodeAndName();
    if (text.isEmpty())
        return false;
    // Stays in place on the early returns below, so a text that is no postal code comes back whole
    // as the name.
    out.name = text;
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        // A leading blank makes this part empty and the text a plain name; parseAddressQuery()
        // trims beforehand.
        const QString first = text.left(blank);
        if (!onlyDigits(first))
            return false;
        out.digits = first;
        out.name = text.mid(blank + 1);
    } else {
        if (!onlyDigits(text))
            return false;
        out.digits = text;
        out.name.clear();
    }
    out.isPostal = true;
    // Nine digits and more would not fit an int32: such a "postal code" matches nothing.
    const int length = out.digits.size();
    if (length < postalCodeLength) {
        // For length 5, "803" gives 80300 and 80399; the full "80331" takes the other branch and
        // gives 80331 twice.
        out.lowest = out.digits.leftJustified(postalCodeLength, QLatin1Char('0')).toInt();
        out.highest = out.digits.leftJustified(postalCodeLength, QLatin1Char('9')).toInt();
    } else {
        bool ok = false;
        const int value = out.digits.toInt(&ok);
        out.lowest = out.highest = ok ? value : -1;
    }
    return true;
}

bool parsePostalCodeAndName(const QString& text, PostalCodeAndName& out)
{
    return parsePostalCodeAndName(text, configuredPostalCodeLength(), out);
}

bool parseStreetAndHouseNumber(const QString& text, StreetAndHouseNumber& out)
{
    out = StreetAndHouseNumber();
    out.street = text;
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    bool ok = false;
    // "Long Lane 12" gives street "Long Lane" and number 12. "Long Lane 12a" does not convert and
    // stays whole as the street, with its blanks untouched. A lone "12" leaves the street empty.
    const int number = words.last().toInt(&ok);
    if (!ok || number <= 0)
        return false;
    words.removeLast();
    out.hasHouseNumber = true;
    out.houseNumber = number;
    out.street = words.join(QLatin1Char(' '));
    return true;
}

bool parseAddressQuery(
    const QString& text, int postalCodeLength, PostalCodeAndName& place, StreetAndHouseNumber& street)
{
    street = StreetAndHouseNumber();
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) {
        // The parser's answer is dropped here and below, as the caller finds it in place.isPostal;
        // the return value tells only about the comma.
        parsePostalCodeAndName(text.trimmed(), postalCodeLength, place);
        return false;
    }
    parsePostalCodeAndName(text.left(comma).trimmed(), postalCodeLength, place);
    parseStreetAndHouseNumber(text.mid(comma + 1).trimmed(), street);
    return true;
}

bool parseAddressQuery(const QString& text, PostalCodeAndName& place, StreetAndHouseNumber& street)
{
    return parseAddressQuery(text, configuredPostalCodeLength(), place, street);
}
