/*
 * Decodes the packed texts of a routing parameter into its values. Entries are split at semicolons
 * and their fields at bars, and the lists within a field are split further. Choices and
 * configurations are matched by position, and unreadable numbers become 0 instead of raising an
 * error.
 */
#include "searchrouting/engines/graph/RoutingParameter.h"

#include <cstdlib>
#include <locale>
#include <sstream>

int splitString(char delimiter, const std::string& text, std::vector<std::string>& out, bool keepEmpty)
{
    std::size_t begin = 0;
    for (;;) {
        // "a||b" split at the bar gives "a", "" and "b", or just "a" and "b" without keepEmpty. An
        // empty text counts as one empty piece.
        const std::size_t end = text.find(delimiter, begin);
        const std::string piece = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (keepEmpty || !piece.empty())
            out.push_back(piece);
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return static_cast<int>(out.size());
}

std::int32_t leadingInt(const std::string& text)
{
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

double leadingNumber(const std::string& text)
{
    // The table's numbers are written with a point whatever the user's locale.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value))
        return 0;
    return value;
}

namespace {

std::vector<std::int32_t> integers(const std::string& text, char delimiter)
{
    std::vector<std::string> items;
    splitString(delimiter, text, items, false);
    std::vector<std::int32_t> numbers;
    for (const std::string& item : items)
        numbers.push_back(leadingInt(item));
    return numbers;
}

void readConfigEntry(const std::string& entry, ParameterValue& value)
{
    std::vector<std::string> parts;
    // Empty fields are kept so that the later ones hold their positions; the first field is not
    // read.
    splitString('|', entry, parts, true);
    // "x|1=0.5:2=3|4:5" yields factors 0.5 for key 1 and 3 for key 2, and excludes 4 and 5. Items
    // without both key and factor are skipped.
    if (parts.size() > 2) {
        std::vector<std::string> items;
        splitString(':', parts[1], items, false);
        for (const std::string& item : items) {
            std::vector<std::string> pieces;
            if (splitString('=', item, pieces, false) >= 2)
                value.factors.emplace_back(leadingInt(pieces[0]), leadingNumber(pieces[1]));
        }
        value.excluded = integers(parts[2], ':');
    }
    if (parts.size() > 3) {
        std::vector<std::string> groups;
        // Both groups must be present, or the two lists stay empty.
        if (splitString(':', parts[3], groups, false) == 2) {
            value.further1 = integers(groups[0], ',');
            value.further2 = integers(groups[1], ',');
        }
    }
}

} // namespace

std::vector<ParameterValue> parseParameterValues(const std::string& enumValues, const std::string& config)
{
    std::vector<std::string> entries;
    std::vector<std::string> configs;
    splitString(';', enumValues, entries, false);
    splitString(';', config, configs, false);
    std::vector<ParameterValue> values;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        ParameterValue value;
        std::vector<std::string> parts;
        splitString('|', entries[k], parts, true);
        if (parts.size() > 2) {
            value.value = leadingInt(parts[0]);
            value.name = parts[1];
            value.description = parts[2];
        }
        // Entry k takes the configuration at index k; entries beyond the last one keep empty
        // lists, and surplus configurations are ignored.
        if (k < configs.size())
            readConfigEntry(configs[k], value);
        values.push_back(std::move(value));
    }
    return values;
}
