#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

MapLayerPool::MapLayerPool(const int32_t ranges[kRangeCount], const KeyName* names, int32_t count)
    : ConfigurationPool(ranges)
    , m_names(names)
    , m_nameCount(count)
{
}

MapLayerPool::~MapLayerPool()
{
}

ZtString MapLayerPool::GetKeyName(int32_t key) const
{
    if (!IsBooleanKey(key) && !IsInt32Key(key) && !IsVoidPtrKey(key) && !IsStringKey(key) && !IsFloat64Key(key))
        return ZtString("INVALID KEY");
    for (int32_t i = 0; i < m_nameCount; i++) {
        if (m_names[i].key == key)
            return ZtString(m_names[i].name);
    }
    return ZtString("KEY ID %1").Argument(key);
}

void MapLayerPool::PrintTable(ZtStringArray& rows, int32_t valueKind) const
{
    const Range first = valueKind == 0 ? kBooleanFirst : kInt32First;
    if (!IsEnabled(first)) {
        rows.RemoveAll();
        return;
    }
    const int32_t firstKey = GetRange(first);
    const int32_t lastKey = GetRange(static_cast<Range>(first + 1));
    const int32_t keyCount = lastKey - firstKey + 1;
    const int32_t lastRow = keyCount + 4;
    auto isRule = [lastRow](int32_t row) { return row == 0 || row == 3 || row == lastRow; };
    if (m_layerId == 0) {
        rows.RemoveAll();
        rows.Add(ZtString());
        rows.Add(ZtString("Layer"));
        rows.Add(ZtString("enabled"));
        rows.Add(ZtString());
        for (int32_t key = firstKey; key <= lastKey; key++)
            rows.Add(GetKeyName(key));
        rows.Add(ZtString());
        int32_t width = 0;
        for (int32_t row = 0; row < rows.GetSize(); row++)
            width = std::max(width, rows[row].GetLength());
        for (int32_t row = 0; row < rows.GetSize(); row++) {
            ZtString& text = rows[row];
            const ZtChar fill(isRule(row) ? '-' : ' ');
            while (text.GetLength() < width)
                text += fill;
            text += ZtChar(row == 0 || row == lastRow ? '-' : row == 3 ? '+' : '|');
        }
    }
    if (rows.GetSize() != keyCount + 5) {
        WK_ASSERTION_FAILED();
        return;
    }
    ZtStringArray column;
    for (int32_t row = 0; row < rows.GetSize(); row++) {
        if (row == 1)
            column.Add(ZtString(" %1").Argument(m_layerId));
        else if (row == 2)
            column.Add(ZtString(m_enabled ? " +" : "  "));
        else if (isRule(row))
            column.Add(ZtString());
        else if (valueKind == 0)
            column.Add(
                ZtString(HasBooleanValue(firstKey + row - 4) && GetBooleanValue(firstKey + row - 4) ? " X" : " ."));
        else
            column.Add(
                ZtString(" %1").Argument(HasInt32Value(firstKey + row - 4) ? GetInt32Value(firstKey + row - 4) : 0));
    }
    int32_t width = 0;
    for (int32_t row = 0; row < column.GetSize(); row++)
        width = std::max(width, column[row].GetLength());
    for (int32_t row = 0; row < rows.GetSize(); row++) {
        const ZtChar fill(isRule(row) ? '-' : ' ');
        ZtString& text = rows[row];
        for (int32_t i = column[row].GetLength(); i < width; i++)
            text += fill;
        text += column[row];
    }
}

bool MapLayerPool::CheckCompletenessOf(const char* poolClass) const
{
    if (CheckCompleteness())
        return true;
    GetLogger()->Print(0x10000080, "  -> in %s", poolClass);
    return false;
}
