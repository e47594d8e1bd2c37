#pragma once

#include "geoobjects/KtGUID.h"

#include <QString>

#include <memory>

// The first part of every state record that an undo command or a list snapshot keeps; the records
// of the kinds derive from it and add their own values. Records are values; clone copies one whole
// through a pointer to its base.
struct KtGeoObjectState {
    virtual ~KtGeoObjectState() = default;
    virtual std::unique_ptr<KtGeoObjectState> clone() const { return std::make_unique<KtGeoObjectState>(*this); }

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
