#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeType.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

struct DbFieldEntry;
class GDFAttributeValue;

// The base of the TeleAtlas composite attributes: a value spread over consecutive field entries of a
// segmented attribute, fed one entry (component) at a time. Each class gives its component codes
// positions; a component whose position is below the next expected one ends the composite.
class CompositeAttribute {
public:
    CompositeAttribute() = default;
    virtual ~CompositeAttribute();

    // Offers one component. The caller passes both flags false; afterwards consumed tells whether the
    // composite took the entry, finished whether it is complete (or refuses to go on) and must not be
    // fed again. others is the proxy's list of attributes kept undecoded.
    virtual void ProcessComponent(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished)
        = 0;
    // Called once by whoever opens the composite, before the opening component; does nothing here.
    virtual void Begin(WkArrayExtL<GDFAttributeValue>& others);

    // Whether a component at position may come now: not when the next expected position is above it
    // or allowed is false (finished is then set); with advance, the next expected position becomes
    // position + 1.
    bool AcceptComponent(uint32_t position, bool& finished, bool allowed, bool advance);
    // Moves the next expected position on by one.
    void AdvancePosition();

protected:
    // The entry's code resolved by the process-wide AttributeResolverFDTA.
    static GDFAttributeType Resolve(const DbFieldEntry& entry);
    // Offers the component to the nested part that is collecting, if any: a part that finishes is
    // forgotten. True when the part took it (consumed is then true and finished false).
    bool OfferToCurrentPart(
        const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others, bool& consumed, bool& finished);
    // Makes part the collecting part and feeds it its opening component: a part that finishes on it is
    // forgotten again (partFinished tells). True when the part took the component.
    bool OpenPart(CompositeAttribute& part, const DbFieldEntry& entry, WkArrayExtL<GDFAttributeValue>& others,
        bool& partFinished);
    // Takes the component at position when it may come now (AcceptComponent, advancing): consumed is
    // then true, and with completes finished too. False (finished set) when it may not come.
    bool TakeComponent(uint32_t position, bool& consumed, bool& finished, bool completes = false);
    // TakeComponent, keeping the component's name.
    void TakeName(uint32_t position, const DbFieldEntry& entry, GDFName& name, bool& consumed, bool& finished,
        bool completes = false);
    // The composites of one value and its "LD" lane text: the value's code at position 1, the text at
    // position 2, which completes the composite; any other code ends it. True when the value's
    // component was taken (the caller keeps its integer value).
    bool ProcessValueWithLaneText(
        const DbFieldEntry& entry, int32_t valueAttribute, GDFName& nameLD, bool& consumed, bool& finished);
    // Sets the component aside for a nested part that opens later: appends it to others with its
    // type, a default name and its integer value.
    static void Park(const DbFieldEntry& entry, const GDFAttributeType& type, WkArrayExtL<GDFAttributeValue>& others);
    // When the last element of others has the attribute id, removes it and gives its value (or name).
    static bool TakeLast(WkArrayExtL<GDFAttributeValue>& others, int32_t id, int32_t& value);
    static bool TakeLast(WkArrayExtL<GDFAttributeValue>& others, int32_t id, GDFName& name);

    CompositeAttribute* m_currentPart = nullptr; // a nested part of this composite while it collects
    uint32_t m_nextPosition = 0;
};
