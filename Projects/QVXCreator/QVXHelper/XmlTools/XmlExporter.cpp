#include "Projects/QVXCreator/QVXHelper/XmlTools/XmlExporter.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <charconv>

ZtString XmlIntegerValue::GetText() const
{
    return ZtString("%1").Argument(m_value);
}

ZtString XmlDoubleValue::GetText() const
{
    // "%f": six decimals, in the C locale.
    char text[64];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text - 1, m_value, std::chars_format::fixed, 6);
    *result.ptr = 0;
    return ZtString(text);
}

XmlExporter::~XmlExporter()
{
    for (int32_t i = 0; i < m_items.GetSize(); i++) {
        delete m_items[i]->m_value;
        delete m_items[i];
    }
}

void XmlExporter::AddItem(int32_t kind, const ZtString& tag, XmlExportValue* value)
{
    Item* item = new Item();
    item->m_kind = kind;
    item->m_tag = tag;
    item->m_value = value;
    m_items.Add(item);
}

int32_t XmlExporter::GetKind(int32_t index) const
{
    if (index < 0 || index >= m_items.GetSize()) {
        WK_ASSERTION_FAILED();
        return -1;
    }
    return m_items[index]->m_kind;
}

ZtString XmlExporter::GetTag(int32_t index) const
{
    if (index < 0 || index >= m_items.GetSize()) {
        WK_ASSERTION_FAILED();
        return ZtString();
    }
    return m_items[index]->m_tag;
}

const XmlExportValue* XmlExporter::GetValueObject(int32_t index) const
{
    if (index < 0 || index >= m_items.GetSize()) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return m_items[index]->m_value;
}

ZtString XmlExporter::GetValueText(int32_t index) const
{
    const XmlExportValue* value = GetValueObject(index);
    return value != nullptr ? value->GetText() : ZtString();
}

bool XmlExporter::Export(const ZtString&, const ZtString&)
{
    return false;
}
