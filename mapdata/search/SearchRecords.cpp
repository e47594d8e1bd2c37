#include "mapdata/search/SearchRecords.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

void copySearchText(char* field, std::size_t size, const char* text)
{
    if (size == 0)
        return;
    const std::size_t n = text ? std::min(std::strlen(text), size - 1) : 0;
    if (n > 0)
        std::memcpy(field, text, n);
    field[n] = '\0';
}

void formatSearchText(char* field, std::size_t size, const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    copySearchText(field, size, buffer);
}

double SearchArea::radiusInMapUnits() const
{
    bool ok = false;
    const double km = text.toDouble(&ok);
    return ok ? km * 1000.0 : 0.0;
}

QString SearchArea::poiSubTypeListText() const
{
    QString list;
    for (size_t i = 0; i < poiSubTypes.size(); ++i) {
        if (i > 0)
            list += QLatin1Char(',');
        list += QString::number(poiSubTypes[i]);
    }
    return list;
}

std::string searchIdList(const std::vector<std::int32_t>& ids)
{
    std::string list;
    char number[16];
    for (size_t i = 0; i < ids.size(); ++i) {
        std::snprintf(number, sizeof number, i == 0 ? "%i" : ",%i", ids[i]);
        list += number;
    }
    return list;
}
