#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One choice of a routing parameter: the number stored in the governed column (or the profile
// number of the "Typ" parameter), its texts, the cost factors it puts on edges by key, and the
// column values it forbids. The two further lists are kept as read; nothing in the routing uses them.
struct ParameterValue {
    std::int32_t value = 0;
    std::string name;
    std::string description;
    std::vector<std::pair<std::int32_t, double>> factors;
    std::vector<std::int32_t> excluded;
    std::vector<std::int32_t> further1;
    std::vector<std::int32_t> further2;
};

// One row of the feature database's "TrackObjectParameter" table. columns[0] names the edge column
// the parameter governs; an "enum2" parameter names the column for the opposite direction second.
struct RoutingParameter {
    std::int32_t id = 0;
    std::vector<std::string> columns;
    std::string dataType; // "enum", "slider", "enum2" or "bit"
    std::string displayName;
    std::string description;
    std::vector<ParameterValue> values;
    bool dynamicLoad = false;
};

// Appends the pieces of text between the delimiters to out, dropping empty pieces unless keepEmpty;
// answers out's new length.
int splitString(char delimiter, const std::string& text, std::vector<std::string>& out, bool keepEmpty);

// The leading decimal integer (or floating-point number) of a text; 0 when there is none.
std::int32_t leadingInt(const std::string& text);
double leadingNumber(const std::string& text);

// Builds the values of an "enum", "slider" or "enum2" row from its EnumValues and Config texts.
// Malformed entries give values with 0, empty texts or empty lists.
std::vector<ParameterValue> parseParameterValues(const std::string& enumValues, const std::string& config);
