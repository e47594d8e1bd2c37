#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"

// Appends item to the list unless the list holds it already; true when it appended.
template<class T> bool AppendIfAbsent(dbArray<T>& list, const T& item)
{
    if (dbArrayIndexOf(list, item) >= 0)
        return false;
    list.append(item);
    return true;
}
