#pragma once

// The type id of a class of geometry objects: the index of its name in the geometry-object class
// table. Each class makes one as a static object and returns it from its type-id operation.
class GeoObjectTypeId {
public:
    explicit GeoObjectTypeId(const char* className);

    int getIndex() const { return index; }
    bool operator==(const GeoObjectTypeId& other) const { return index == other.index; }
    bool operator!=(const GeoObjectTypeId& other) const { return index != other.index; }

private:
    int index;
};
