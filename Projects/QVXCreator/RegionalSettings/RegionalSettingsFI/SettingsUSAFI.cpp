/*
 * Sets up the rules of the USA: the constructor switches speeds to miles and fills the route
 * number and state tables, while the overrides return fixed answers, shorten route numbers, scale
 * speeds by length and pass street names to the shared English helper.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsUSAFI.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/EnglishStreetNameTexts.h"

SettingsUSAFI::SettingsUSAFI()
{
    m_speedInMiles = true;
    AddRouteNumbers({ "I-5", "I-8", "I-10", "I-15", "I-20", "I-25", "I-30", "I-35", "I-40", "I-45", "I-55", "I-70",
        "I-75", "I-80", "I-90", "I-95", "I-640" });
    // The 53 entries are the 50 states, the District of Columbia, Puerto Rico and the Virgin
    // Islands.
    AddAbbreviations({ { u"ALABAMA", u"AL" }, { u"ALASKA", u"AK" }, { u"ARIZONA", u"AZ" }, { u"ARKANSAS", u"AR" },
        { u"CALIFORNIA", u"CA" }, { u"COLORADO", u"CO" }, { u"CONNECTICUT", u"CT" }, { u"DELAWARE", u"DE" },
        { u"DISTRICT OF COLUMBIA", u"DC" }, { u"FLORIDA", u"FL" }, { u"GEORGIA", u"GA" }, { u"HAWAII", u"HI" },
        { u"IDAHO", u"ID" }, { u"ILLINOIS", u"IL" }, { u"INDIANA", u"IN" }, { u"IOWA", u"IA" }, { u"KANSAS", u"KS" },
        { u"KENTUCKY", u"KY" }, { u"LOUISIANA", u"LA" }, { u"MAINE", u"ME" }, { u"MARYLAND", u"MD" },
        { u"MASSACHUSETTS", u"MA" }, { u"MICHIGAN", u"MI" }, { u"MINNESOTA", u"MN" }, { u"MISSISSIPPI", u"MS" },
        { u"MISSOURI", u"MO" }, { u"MONTANA", u"MT" }, { u"NEBRASKA", u"NE" }, { u"NEVADA", u"NV" },
        { u"NEW HAMPSHIRE", u"NH" }, { u"NEW JERSEY", u"NJ" }, { u"NEW MEXICO", u"NM" }, { u"NEW YORK", u"NY" },
        { u"NORTH CAROLINA", u"NC" }, { u"NORTH DAKOTA", u"ND" }, { u"OHIO", u"OH" }, { u"OKLAHOMA", u"OK" },
        { u"OREGON", u"OR" }, { u"PENNSYLVANIA", u"PA" }, { u"RHODE ISLAND", u"RI" }, { u"SOUTH CAROLINA", u"SC" },
        { u"SOUTH DAKOTA", u"SD" }, { u"TENNESSEE", u"TN" }, { u"TEXAS", u"TX" }, { u"UTAH", u"UT" },
        { u"VERMONT", u"VT" }, { u"VIRGINIA", u"VA" }, { u"WASHINGTON", u"WA" }, { u"WEST VIRGINIA", u"WV" },
        { u"WISCONSIN", u"WI" }, { u"WYOMING", u"WY" }, { u"PUERTO RICO", u"PR" }, { u"VIRGIN ISLANDS", u"VI" } });
}

// The kind is ignored. The text is cut after its first hyphen, so "SR-1-A" becomes "1-A", while
// "95" and "-5" have no network in front and stay as they are.
void SettingsUSAFI::NormalizeRouteNumber(ZtString& text, uint8_t) const
{
    KeepNumberAfterNetwork(text);
}

int32_t SettingsUSAFI::GetLanguageCode() const
{
    return 1;
}

bool SettingsUSAFI::UsesStreetFirstIndex() const
{
    return true;
}

bool SettingsUSAFI::HasAbbreviations() const
{
    return true;
}

bool SettingsUSAFI::UsesRouteNumbersAsStreetNames() const
{
    return true;
}

// Multiplying before dividing keeps the precision of whole numbers: speed 7 at length 0 gives 28 /
// 5 = 5, where 7 / 5 * 4 would give 4. The limits belong to the longer range: speed 100 gives 80
// at 499, 90 at 500 and 100 at 1000.
uint32_t SettingsUSAFI::AdjustSpeed(uint32_t speed, uint32_t length) const
{
    if (length < 500)
        return 4 * speed / 5;
    if (length < 1000)
        return 9 * speed / 10;
    return speed;
}

// As nothing is put into the pair, the result is false even when texts were added.
bool SettingsUSAFI::AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair&) const
{
    AddEnglishStreetNameTexts(string, texts);
    return false;
}
