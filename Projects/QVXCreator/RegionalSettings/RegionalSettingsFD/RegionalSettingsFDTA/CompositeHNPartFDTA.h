#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/CompositeAttribute.h"

#include <cstdint>

// One part of a TeleAtlas house number range: the name of its primary component (at position 1) and
// the optional number of a following "6I" component (position 2), which completes the part. Any other
// code ends the part without being taken. The four parts differ in their primary code only (and the
// "LE" part counts its "6I" as present from the start).
class CompositeHNPartFDTA : public CompositeAttribute {
public:
    ~CompositeHNPartFDTA() override;
    void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished) override;

    GDFName m_name; // the name of the primary component
    int32_t m_value6I = 0;
    bool m_has6I = false;

protected:
    CompositeHNPartFDTA(int32_t primaryAttribute, bool has6I);

private:
    int32_t m_primaryAttribute; // the resolver's id of the primary code
};

// "LE" (26).
class CompositeHNPartLEFDTA : public CompositeHNPartFDTA {
public:
    CompositeHNPartLEFDTA();
};

// "RE" (27).
class CompositeHNPartREFDTA : public CompositeHNPartFDTA {
public:
    CompositeHNPartREFDTA();
};

// "LS" (12).
class CompositeHNPartLSFDTA : public CompositeHNPartFDTA {
public:
    CompositeHNPartLSFDTA();
};

// "RS" (13).
class CompositeHNPartRSFDTA : public CompositeHNPartFDTA {
public:
    CompositeHNPartRSFDTA();
};
