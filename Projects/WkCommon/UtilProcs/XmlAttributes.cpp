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
uint32_t XmlAttributeBuckets(uint32_t count)
{
    const uint32_t kUsual = 17;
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

// Most elements have no attribute or a few, and are asked for a few: a map of 17 buckets made and
// freed for each start tag cost more than the walks (a POI document of 10^5 POIs: making and asking
// the maps 164 M instructions, the walks 49 M).
XmlAttributes::XmlAttributes(const char** pairs)
    : m_pairs(pairs)
{
    for (const char** pair = pairs; pair != nullptr && pair[0] != nullptr; pair += 2)
        m_count++;
    if (m_count > kWalkedPairs)
        Mapped();
}

XmlAttributes::~XmlAttributes()
{
}

const XmlAttributes::Map& XmlAttributes::Mapped() const
{
    if (!m_map) {
        m_map.reset(new Map(10, XmlAttributeBuckets(m_count)));
        for (uint32_t i = 0; i < m_count; i++)
            (*m_map)[XmlAttributeName { m_pairs[2 * i] }] = m_pairs[2 * i + 1];
    }
    return *m_map;
}

const char* XmlAttributes::GetValue(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const char* value = nullptr;
    if (m_map) {
        if (!m_map->Lookup(XmlAttributeName { name }, value))
            return nullptr;
        return value;
    }
    for (uint32_t i = 0; i < m_count; i++)
        if (std::strcmp(m_pairs[2 * i], name) == 0)
            value = m_pairs[2 * i + 1];
    return value;
}

XmlAttributesIterator* XmlAttributes::CreateIterator() const
{
    return new XmlAttributesIterator(Mapped());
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
