/*
 * Gives the USA and Canada objects their shared answers: fixed populations, the road name filter,
 * the repair of signpost numbers and a release check. The functions keep no state; the caller
 * passes its own name and line numbers, so that a report points at the caller.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/NorthAmericaRulesFDTA.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/MapRelease.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtStringArray.h"

namespace NorthAmericaRulesFDTA {

int32_t GetPopulation(int32_t populationClass, const char* source, int32_t outOfRangeLine, int32_t classOneLine)
{
    static const int32_t kPopulations[]
        = { 5000000, 2000000, 1000000, 500000, 200000, 100000, 50000, 20000, 10000, 5000, 1000 };
    if (populationClass < 1 || populationClass > 12) {
        AssertionFailed(source, outOfRangeLine);
        return 0;
    }
    if (populationClass == 1) {
        AssertionFailed(source, classOneLine);
        return 0;
    }
    // Class 2 reads index 0 (5000000) and class 12 index 10 (1000); class 1 has no entry and has
    // already returned.
    return kPopulations[populationClass - 2];
}

bool AcceptsRoadName(const ZtString& name)
{
    return name != "Connecting Road";
}

ZtString& PostProcessSignpost(
    const RegionalSettingsFDTA& settings, ZtString& text, int32_t routeNumberClass, const char* country)
{
    const MapRelease release;
    if (release.m_release >= MapRelease::kRelease2008_10 && text.Contains(ZtChar('-')))
        return text;
    ZtStringArray tokens;
    text.Split(ZtChar(' '), tokens, ZtString::SkipEmptyParts, 0);
    // For "US 50" the word adds 2 + 1, so position is 3 and the hyphen replaces the blank at index
    // 2, giving "US-50".
    int32_t position = 0;
    bool numberFound = false;
    for (int32_t i = 0; i < tokens.GetSize(); i++) {
        signed char ok = 0;
        tokens[i].ParseToUInt(&ok, 10);
        // A token that does not parse as a whole still counts as a number when its first character
        // is one. Empty parts were skipped, so there is a first character.
        const bool numeric = ok != 0 || tokens[i].GetAt(0).IsNumber();
        if (numeric && i == 0)
            return settings.AddRouteNumberPrefix(text, static_cast<uint8_t>(routeNumberClass));
        if (numeric)
            numberFound = true;
        else if (!numberFound)
            position += tokens[i].GetLength() + 1;
    }
    if (numberFound) {
        // One blank is counted after each word before the number.
        text.SetAt(position - 1, ZtChar('-'));
        return text;
    }
    const ZtByteArray latin1 = text.ToLatin1();
    GetLogger()->Print(0x10000080, "Error in %s SignpostPostProcess: signpost ===%s===, index = %d", country,
        latin1.GetConstData(), position);
    return text;
}

bool ExaminesCombinedLineFeatures(const char* source, int32_t line)
{
    const MapRelease release;
    if (release.m_release > MapRelease::kRelease2010_2)
        AssertionFailed(source, line);
    return false;
}

} // namespace NorthAmericaRulesFDTA
