#include "Projects/WkCommon/UtilProcs/XmlAttributes.h"

#include <cstring>

uint32_t HashKey(const XmlAttributeName& name)
{
    uint32_t hash = 0;
    if (name.m_text != nullptr) {
        for (const signed char* p = reinterpret_cast<const signed char*>(name.m_text); *p != 0; p++)
            hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(*p));
    }
    return hash;
}

bool WkKeysEqual(const XmlAttributeName& stored, const XmlAttributeName& name)
{
    if (stored.m_text == nullptr || name.m_text == nullptr)
        return stored.m_text == name.m_text;
    return std::strcmp(stored.m_text, name.m_text) == 0;
}

XmlAttributes::XmlAttributes(const char** pairs)
{
    if (pairs == nullptr)
        return;
    for (; pairs[0] != nullptr; pairs += 2)
        m_map[XmlAttributeName { pairs[0] }] = pairs[1];
}

XmlAttributes::~XmlAttributes()
{
}

const char* XmlAttributes::GetValue(const char* name) const
{
    const char* value = nullptr;
    if (name == nullptr || !m_map.Lookup(XmlAttributeName { name }, value))
        return nullptr;
    return value;
}

XmlAttributesIterator* XmlAttributes::CreateIterator() const
{
    return new XmlAttributesIterator(m_map);
}

XmlAttributesIterator::XmlAttributesIterator(const XmlAttributes::Map& map)
    : m_map(map)
{
}

const char* XmlAttributesIterator::First()
{
    m_position = m_map.GetStartPosition();
    m_done = false;
    return Next();
}

const char* XmlAttributesIterator::Next()
{
    if (m_done || m_position == nullptr) {
        m_done = true;
        m_lastName = nullptr;
        return nullptr;
    }
    XmlAttributes::Map::CAssoc* assoc = nullptr;
    m_map.GetNextAssoc(m_position, assoc);
    if (assoc == nullptr) {
        m_done = true;
        m_lastName = nullptr;
        return nullptr;
    }
    m_lastName = assoc->key.m_text;
    return m_lastName;
}

bool XmlAttributesIterator::IsDone() const
{
    return m_done;
}
