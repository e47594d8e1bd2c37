#pragma once

#include "geoobjects/KtGUID.h"

#include <QString>

// The first part of every state record that an undo command or a list snapshot keeps; the records
// of the kinds derive from it and add their own values.
struct KtGeoObjectState {
    virtual ~KtGeoObjectState() = default;

    float alpha = 0.0f;
    QString name;
    QString link;
    int priority = 0;
    KtGUID id;
    int type = 0;
    int listIndex = 0;
    QString remark;
    bool locked = false;
};
