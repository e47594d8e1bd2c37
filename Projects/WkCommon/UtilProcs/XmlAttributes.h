#pragma once

#include "Projects/WkCommon/WkContainer/WkMap.h"

#include <cstdint>
#include <memory>

// Name of an attribute as a map key. Names hash as h = h * 33 + byte with the bytes taken as
// signed values, and compare by their text.
struct XmlAttributeName {
    const char* m_text = nullptr;
};
uint32_t HashKey(const XmlAttributeName& name);
bool WkKeysEqual(const XmlAttributeName& stored, const XmlAttributeName& name);

class XmlAttributesIterator;

// The attributes of one start element: the list of pairs, names and values are UTF-8 texts owned by
// the parser for the duration of the callback that hands them out. A few attributes are found by
// walking the pairs (of a name given twice, the last one counts); the map is made only for an
// element of more or for an iterator. Up to 68 attributes share 17 buckets; an element of more has a
// bucket for each, so that its attributes are stored and found in linear time.
class XmlAttributes {
public:
    typedef WkMap<XmlAttributeName, const XmlAttributeName&, const char*, const char*> Map;
    // At most so many attributes are walked instead of mapped.
    static constexpr uint32_t kWalkedPairs = 8;

    // From expat's list of name/value pairs, ended by a null name; the list must outlive the object.
    explicit XmlAttributes(const char** pairs);
    virtual ~XmlAttributes();

    // The value of the attribute, or null when the element does not have it.
    virtual const char* GetValue(const char* name) const;
    // A new iterator over the attribute names; the caller deletes it.
    virtual XmlAttributesIterator* CreateIterator() const;

private:
    friend class XmlAttributesIterator;
    // The map of the pairs, made at first need.
    const Map& Mapped() const;

    const char** m_pairs;
    uint32_t m_count = 0;
    mutable std::unique_ptr<Map> m_map;
};

// Walks the names of an XmlAttributes map in the map's order.
class XmlAttributesIterator {
public:
    explicit XmlAttributesIterator(const XmlAttributes::Map& map);
    virtual ~XmlAttributesIterator() { }

    // The first name, or null (and done) for an element without attributes.
    virtual const char* First();
    // The next name; done after the last one (null then).
    virtual const char* Next();
    virtual bool IsDone() const;

private:
    const XmlAttributes::Map& m_map;
    XmlAttributes::Map::Position m_position = nullptr;
    bool m_done = true;
    const char* m_lastName = nullptr;
};
