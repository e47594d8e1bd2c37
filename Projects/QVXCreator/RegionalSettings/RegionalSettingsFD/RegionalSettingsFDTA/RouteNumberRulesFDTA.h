#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// How a TeleAtlas-family country reduces a route number type to a route number class. The type
// codes changed with release 2008.10, so a country has a table for the older coding (map release
// below 0x07D8000A) and one for the newer coding; the map release of the cluster database chooses.

// One entry: the types first..last give result, a class, or kRouteNumberTextTest (the country's
// text test decides from the route number text), optionally with kRouteNumberNotSupported (the
// country's not-supported message is logged and the class is kept).
struct RouteNumberEntryFDTA {
    uint32_t first;
    uint32_t last;
    int32_t result;
};
constexpr int32_t kRouteNumberTextTest = -1;
constexpr int32_t kRouteNumberNotSupported = 0x100;

// The table of one coding.
struct RouteNumberCodingFDTA {
    const RouteNumberEntryFDTA* entries;
    int32_t count;
    // Logged (category 0x100) for a type without an entry, which gives class 0: with the type
    // ("%u") or with the route number text ("%s"); null logs nothing.
    const char* unknownMessage;
    // Reported to the assertion handler before every lookup, when not null.
    const char* reportSource;
    int32_t reportLine;
};

struct RouteNumberRulesFDTA {
    enum Kind {
        Tables, // the tables below
        AlwaysZero, // every type gives 0, without a message
        TypeItself, // the type is the class, without a message
        ReportedTypeItself, // reported (source, line), then the type is the class
        Default // every type gives 7
    };
    Kind kind;
    RouteNumberCodingFDTA older;
    RouteNumberCodingFDTA newer;
    // Decides the types marked kRouteNumberTextTest; logs its own messages.
    int32_t (*textTest)(uint32_t type, const ZtString& text);
    // Logged (category 0x100) with the type for an entry marked kRouteNumberNotSupported.
    const char* notSupportedMessage;
    const char* source;
    int32_t line;
};

// The class of a route number by the rules, for the map release of the cluster database (read
// with each call). Database errors raise dbException.
int32_t ClassifyRouteNumberFDTA(const RouteNumberRulesFDTA& rules, uint32_t type, const ZtString& text);

// Shapes of route number texts: exactly count digits; exactly count digits followed by a letter.
bool IsDigits(const ZtString& text, int32_t count);
bool IsDigitsAndLetter(const ZtString& text, int32_t count);

// Logs a message about a route number text under category 0x100 (or the given code); "%s" takes
// the text.
void LogRouteNumberText(const char* message, const ZtString& text, uint32_t code = 0x10000100);
