/*
 * Tells the storage class and byte width of a field, and finds a field by its exact,
 * case-sensitive name.
 */
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"

bool dbFieldDescriptor::isScalar() const
{
    switch (type) {
    case dbFieldType::Bool:
    case dbFieldType::Int1:
    case dbFieldType::Int2:
    case dbFieldType::Int4:
    case dbFieldType::Int8:
    case dbFieldType::Reference:
        return true;
    default:
        return false;
    }
}

size_t dbFieldDescriptor::width() const
{
    switch (type) {
    case dbFieldType::Bool:
    case dbFieldType::Int1:
        return 1;
    case dbFieldType::Int2:
        return 2;
    case dbFieldType::Int4:
    // A reference is stored like a 4-byte integer.
    case dbFieldType::Reference:
        return 4;
    case dbFieldType::Int8:
        return 8;
    // Strings, rectangles, structures and arrays have no integer width and give 0.
    default:
        return 0;
    }
}

const dbFieldDescriptor* dbClassDescriptor::findField(const std::string& fieldName) const
{
    for (const dbFieldDescriptor& field : fields) {
        if (field.name == fieldName)
            return &field;
    }
    return nullptr;
}
