#pragma once

#include <string>
#include <vector>

// One field of a phone-link record coding: the name its value goes by and its type code (1 32-bit
// integer, 2 64-bit integer, 3 decimal number kept as a count of units of 0.00001).
class KtBlobField {
public:
    KtBlobField(const std::string& fieldName, int typeCode)
        : fieldName(fieldName)
        , typeCode(typeCode)
    {
    }
    virtual ~KtBlobField() = default;

    std::string name() const { return fieldName; }
    int type() const { return typeCode; }

private:
    std::string fieldName;
    int typeCode;
};

// A record coding: its name (also passed to the storage) and its fields in coding order.
class KtBlobType {
public:
    explicit KtBlobType(const std::string& typeName)
        : typeName(typeName)
    {
    }
    virtual ~KtBlobType() = default;

    void addField(const KtBlobField& field) { fieldList.push_back(field); }
    std::string name() const { return typeName; }
    const std::vector<KtBlobField>& fields() const { return fieldList; }

private:
    std::string typeName;
    std::vector<KtBlobField> fieldList;
};
