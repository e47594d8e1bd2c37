/*
 * Tests a parsed condition on one record in memory, for conditions whose answer needs array
 * elements or referenced records. A test walks the node tree recursively: logical nodes combine
 * the results of their children, while comparisons turn each side into an operand by following its
 * path from the record. Following a path may read further records through the database, and these
 * are kept in one slot for each class. The index variables are shared state: an Exists node sets
 * its variable before testing its child, and paths below it read the variable to pick an element.
 */
#include "Projects/Database/ObjectDb/dbQueryEvaluator.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/Database/ObjectDb/dbValueCodec.h"

#include <string>

dbQueryEvaluator::dbQueryEvaluator(dbDatabase& database, int variables, const dbQueryValues& values)
    : m_database(database)
    , m_values(values)
    , m_variables(static_cast<size_t>(variables), 0)
{
}

// The objects are held as untyped pointers, so each one has to be destroyed through the class
// descriptor that created it.
dbQueryEvaluator::~dbQueryEvaluator()
{
    for (auto& entry : m_loaded) {
        if (entry.second->object)
            entry.second->recordClass->destroy(entry.second->object);
    }
}

void* dbQueryEvaluator::load(const dbClassDescriptor& recordClass, oid_t oid)
{
    // Id 0 also marks a slot that holds no record. Without this check a new slot would match it
    // and hand out an object that was never read.
    if (oid == 0)
        return nullptr;
    std::unique_ptr<Loaded>& slot = m_loaded[&recordClass];
    if (!slot) {
        slot.reset(new Loaded);
        slot->recordClass = &recordClass;
        slot->object = recordClass.create();
    }
    if (slot->oid == oid)
        return slot->object;
    dbTable* table = m_database.findTable(recordClass);
    if (!table)
        throw dbException(dbQueryError, "the database holds no table of " + recordClass.name);
    // The slot is emptied before the read overwrites its object. If 7 is held and reading 9 fails,
    // a later request for 7 reads it again instead of getting the overwritten object.
    slot->oid = 0;
    slot->pool.clear();
    if (!table->load(oid, slot->object, slot->pool))
        return nullptr;
    slot->oid = oid;
    return slot->object;
}

// Sets field and address only when it returns true. A null reference, a referenced record that
// cannot be loaded or an index past the end of an array makes the path unreachable.
bool dbQueryEvaluator::follow(const dbQueryNode& path, void* record, const dbFieldDescriptor*& field, void*& address)
{
    void* at = record;
    const dbFieldDescriptor* current = nullptr;
    for (const dbQueryNode::Step& step : path.steps) {
        if (step.dereference) {
            // The id is taken out before loading, because a reference to the same class can make
            // load overwrite the very object that at points into.
            const oid_t oid = static_cast<const dbAnyReference*>(at)->getOid();
            at = load(*current->referenced(), oid);
            if (!at)
                return false;
        }
        at = step.field->access(at);
        current = step.field;
        if (step.variable >= 0) {
            const size_t index = m_variables[static_cast<size_t>(step.variable)];
            if (index >= current->arrayLength(at))
                return false;
            at = current->arrayAt(at, index);
            current = current->element.get();
        }
    }
    field = current;
    address = at;
    return true;
}

dbQueryEvaluator::Operand dbQueryEvaluator::value(const dbQueryNode& n, void* record)
{
    Operand operand;
    switch (n.kind) {
    case dbQueryNode::Integer:
    // Null counts as the integer 0, the id for which load returns no record.
    case dbQueryNode::Null:
        operand.type = dbQueryNode::IntValue;
        operand.integer = n.kind == dbQueryNode::Integer ? n.integerIn(m_values) : 0;
        break;
    case dbQueryNode::String: {
        // The operand only points to this text and does not own it.
        const std::u16string& text = n.stringIn(m_values);
        operand.type = dbQueryNode::StringValue;
        operand.text = text.c_str();
        operand.length = text.size();
        break;
    }
    case dbQueryNode::Rectangle:
        operand.type = dbQueryNode::RectangleValue;
        operand.rectangle = n.rectangleIn(m_values);
        break;
    case dbQueryNode::Length: {
        const dbFieldDescriptor* field;
        void* address;
        if (follow(*n.children[0], record, field, address)) {
            operand.type = dbQueryNode::IntValue;
            operand.integer = static_cast<int64_t>(field->arrayLength(address));
        }
        break;
    }
    case dbQueryNode::Path: {
        const dbFieldDescriptor* field;
        void* address;
        if (!follow(n, record, field, address))
            break;
        operand.type = n.type;
        switch (field->type) {
        case dbFieldType::String: {
            // A null string pointer reads as empty text, so the two compare as equal.
            const char16_t* text = *static_cast<const char16_t* const*>(address);
            operand.text = text ? text : u"";
            while (operand.text[operand.length])
                ++operand.length;
            break;
        }
        case dbFieldType::Rectangle:
            operand.rectangle = *static_cast<const dbRectangle*>(address);
            break;
        case dbFieldType::Array:
            operand.field = field;
            operand.address = address;
            break;
        case dbFieldType::Structure:
            break;
        default:
            operand.integer = dbValueCodec::readInteger(*field, address);
            break;
        }
        break;
    }
    default:
        break;
    }
    return operand;
}

int dbQueryEvaluator::compare(const Operand& a, const Operand& b)
{
    if (a.type == dbQueryNode::IntValue)
        return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    // Strings are ordered by their UTF-16 code units, and a prefix comes first: "ab" is less than
    // "abc".
    return std::u16string_view(a.text, a.length).compare(std::u16string_view(b.text, b.length));
}

bool dbQueryEvaluator::test(const dbQueryNode& n, void* record)
{
    switch (n.kind) {
    case dbQueryNode::And:
        return test(*n.children[0], record) && test(*n.children[1], record);
    case dbQueryNode::Or:
        return test(*n.children[0], record) || test(*n.children[1], record);
    case dbQueryNode::Not:
        return !test(*n.children[0], record);
    case dbQueryNode::Compare: {
        const Operand a = value(*n.children[0], record);
        const Operand b = value(*n.children[1], record);
        // An unreachable path fails every comparison, even Ne. With a null reference, "field != 5"
        // is false, yet a Not around "field = 5" is true.
        if (a.type == dbQueryNode::None || a.type != b.type)
            return false;
        const int order = compare(a, b);
        switch (n.op) {
        case dbQueryNode::Eq:
            return order == 0;
        case dbQueryNode::Ne:
            return order != 0;
        case dbQueryNode::Lt:
            return order < 0;
        case dbQueryNode::Le:
            return order <= 0;
        case dbQueryNode::Gt:
            return order > 0;
        case dbQueryNode::Ge:
            return order >= 0;
        }
        return false;
    }
    case dbQueryNode::In: {
        const Operand a = value(*n.children[0], record);
        if (a.type == dbQueryNode::None)
            return false;
        // Child 0 is the value looked for, and the candidates start at child 1.
        for (size_t i = 1; i < n.children.size(); ++i) {
            const Operand b = value(*n.children[i], record);
            if (b.type == a.type && compare(a, b) == 0)
                return true;
        }
        return false;
    }
    case dbQueryNode::Overlaps: {
        const Operand a = value(*n.children[0], record);
        const Operand b = value(*n.children[1], record);
        return a.type == dbQueryNode::RectangleValue && b.type == dbQueryNode::RectangleValue
            && a.rectangle.overlaps(b.rectangle);
    }
    case dbQueryNode::Exists: {
        const dbFieldDescriptor* field;
        void* address;
        if (!follow(*n.range, record, field, address))
            return false;
        const size_t count = field->arrayLength(address);
        const size_t variable = static_cast<size_t>(n.variable);
        for (size_t i = 0; i < count; ++i) {
            // The child's paths read this index through follow. With three elements of which the
            // second matches, indexes 0 and 1 are tested and 2 is not; an empty array gives false.
            m_variables[variable] = i;
            if (test(*n.children[0], record))
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}
