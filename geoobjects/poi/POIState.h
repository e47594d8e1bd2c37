#pragma once

#include "geometry/base/P2D.h"
#include "geometry/meshes/RGBAColor.h"
#include "geoobjects/KtGeoObjectState.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <set>

// The complete state of a point object, captured before an edit and applied on undo (and by the
// object list snapshots). The base's alpha holds the background transparency. The look is taken from
// the 2D sign, or from the 3D sign of a point that has only that one; the 3D values of arrow and
// border come from the 3D sign. A plain value: copies own their texts and id set.
struct POIState : KtGeoObjectState {
    std::unique_ptr<KtGeoObjectState> clone() const override { return std::make_unique<POIState>(*this); }

    RGBAColor textColor { 1, 1, 1, 1 };
    RGBAColor borderColor { 1, 1, 1, 1 };
    RGBAColor frameColor { 1, 1, 1, 1 };
    RGBAColor arrowColor { 1, 1, 1, 1 };
    int arrowType = 2;
    int borderType = 0;
    double distance = 0;
    P2D mapPosition;
    double size2D = 0;
    double size3D = 0;
    QString text;
    QString picFileName;
    int drawType3D = 2;
    int drawType2D = 4;
    std::set<std::uint64_t> linkedIds;
    // What else a point stores, so that applying a state gives it all back. The position is applied
    // from the geographic one, which stays right when the map system changes in between.
    P2D geoPosition;
    bool hasElevation = false;
    double elevation = 0;
    QDateTime dateTime;
    P2D pictureOffset;
    int borderType3D = 2;
};
