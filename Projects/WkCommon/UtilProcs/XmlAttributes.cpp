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

namespace {

// The buckets for an element's attributes: the usual 17, and for an element of more attributes at
// least one bucket each (a prime), so that building and reading the map stays linear in their number.
uint32_t XmlAttributeBuckets(const char** pairs)
{
    const uint32_t kUsual = 17;
    uint32_t count = 0;
    for (const char** pair = pairs; pair != nullptr && pair[0] != nullptr; pair += 2)
        count++;
    if (count <= 4 * kUsual)
        return kUsual;
    uint32_t buckets = count | 1;
    for (;; buckets += 2) {
        bool prime = true;
        for (uint32_t divisor = 3; divisor * divisor <= buckets && prime; divisor += 2)
            prime = buckets % divisor != 0;
        if (prime)
            return buckets;
    }
}

} // namespace

XmlAttributes::XmlAttributes(const char** pairs)
    : m_map(10, XmlAttributeBuckets(pairs))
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
