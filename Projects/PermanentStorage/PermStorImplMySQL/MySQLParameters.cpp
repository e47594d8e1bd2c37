#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLParameters.h"

MySQLParameters& MySQLParameters::AddUInt(uint32_t value)
{
    Value entry;
    entry.m_kind = Unsigned;
    entry.m_unsigned = value;
    m_values.push_back(entry);
    return *this;
}

MySQLParameters& MySQLParameters::AddInt(int32_t value)
{
    Value entry;
    entry.m_kind = Signed;
    entry.m_signed = value;
    m_values.push_back(entry);
    return *this;
}

MySQLParameters& MySQLParameters::AddText(const ZtString& text)
{
    Value entry;
    entry.m_kind = Text;
    const ZtByteArray utf8 = text.ToUtf8();
    entry.m_text.assign(utf8.GetConstData(), static_cast<size_t>(utf8.GetSize()));
    entry.m_length = static_cast<unsigned long>(entry.m_text.size());
    m_values.push_back(entry);
    return *this;
}
