/*
 * Turns a route number type, and for some types its text, into a class. ClassifyRouteNumberFDTA
 * settles the fixed kinds at once; for the table kind it picks the coding by map release and hands
 * over to Classify, which scans the entries and may call the country's text test. The digit
 * helpers and the logging function below serve those tests.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RouteNumberRulesFDTA.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/MapRelease.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstring>

namespace {

int32_t Classify(
    const RouteNumberRulesFDTA& rules, const RouteNumberCodingFDTA& coding, uint32_t type, const ZtString& text)
{
    if (coding.reportSource != nullptr)
        AssertionFailed(coding.reportSource, coding.reportLine);
    // The first entry that covers the type wins; both bounds are included.
    for (int32_t i = 0; i < coding.count; i++) {
        const RouteNumberEntryFDTA& entry = coding.entries[i];
        if (type < entry.first || type > entry.last)
            continue;
        // This has to come before the flag test: -1 has every bit set and would also match 0x100.
        if (entry.result == kRouteNumberTextTest)
            return rules.textTest != nullptr ? rules.textTest(type, text) : 0;
        // An entry of 0x106 logs the type and returns 6.
        if ((entry.result & kRouteNumberNotSupported) != 0) {
            GetLogger()->Print(0x10000100, rules.notSupportedMessage, type);
            return entry.result & ~kRouteNumberNotSupported;
        }
        return entry.result;
    }
    if (coding.unknownMessage != nullptr) {
        if (std::strstr(coding.unknownMessage, "%s") != nullptr)
            LogRouteNumberText(coding.unknownMessage, text);
        else
            GetLogger()->Print(0x10000100, coding.unknownMessage, type);
    }
    return 0;
}

} // namespace

int32_t ClassifyRouteNumberFDTA(const RouteNumberRulesFDTA& rules, uint32_t type, const ZtString& text)
{
    switch (rules.kind) {
    case RouteNumberRulesFDTA::AlwaysZero:
        return 0;
    case RouteNumberRulesFDTA::TypeItself:
        return static_cast<int32_t>(type);
    case RouteNumberRulesFDTA::ReportedTypeItself:
        AssertionFailed(rules.source, rules.line);
        return static_cast<int32_t>(type);
    case RouteNumberRulesFDTA::Default:
        return 7;
    case RouteNumberRulesFDTA::Tables:
        break;
    }
    // Created only here, so the fixed kinds return without reading the release.
    const MapRelease release;
    return Classify(rules, release.m_release < MapRelease::kRelease2008_10 ? rules.older : rules.newer, type, text);
}

bool IsDigits(const ZtString& text, int32_t count)
{
    // With the length checked first, the loop covers the whole text; an empty text with count 0
    // gives true.
    if (text.GetLength() != count)
        return false;
    for (int32_t i = 0; i < count; i++) {
        if (!text.GetAt(i).IsDigit())
            return false;
    }
    return true;
}

bool IsDigitsAndLetter(const ZtString& text, int32_t count)
{
    return text.GetLength() == count + 1 && IsDigits(text.Left(count), count) && text.GetAt(count).IsLetter();
}

void LogRouteNumberText(const char* message, const ZtString& text, uint32_t code)
{
    // Wide, so that Cyrillic or Greek route numbers stay readable in the log.
    GetLogger()->PrintW(code, ZtString(message).ToUtf16(), text.ToUtf16());
}
