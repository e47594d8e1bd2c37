#pragma once

#include "geometry/base/P2D.h"
#include "geometry/meshes/RGBAColor.h"
#include "geoobjects/KtGUID.h"
#include "geoobjects/KtGeoObjectState.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The values of one path point in a path state; the bridge height, the selection and the flag word
// are not kept.
struct PathPointState {
    QString link;
    P2D geoPosition;
    P2D mapPosition;
    QDateTime time; // null for none
    std::optional<double> height;
    std::optional<double> inclination;
    std::optional<double> speed;
    std::optional<double> pulse;
    std::optional<double> watt;
    std::optional<double> rpm;
    bool linked = false;
    KtGUID linkId;
    int bridgeMode = 0;
};

// One via point of a routing path. The positions are kept in map coordinates as well as
// geographically; applying a state takes the geographic ones, which stay right when the product's
// map system changes in between.
struct RoutingPointState {
    QString name;
    int pathIndex = 0;
    P2D position; // map coordinates
    P2D userPosition; // map coordinates
    bool nameByUser = false;
    P2D geoPosition;
    P2D userGeoPosition;
};

struct RoutingParameterState {
    QString key;
    int value = 0;
};

// The complete state of a path, captured before an edit and applied on undo (and by the object
// list snapshots). The base's alpha is the path's transparency. A plain value: copies own their
// lists.
struct PathState : KtGeoObjectState {
    std::unique_ptr<KtGeoObjectState> clone() const override { return std::make_unique<PathState>(*this); }

    RGBAColor pointColor { 1, 1, 1, 1 };
    RGBAColor markingColor { 1, 1, 1, 1 };
    RGBAColor pathColor { 1, 1, 1, 1 };
    double widthFactor = 1.0;
    int drawType = 5;
    std::vector<PathPointState> points;
    std::vector<RoutingPointState> routingPoints;
    std::vector<RoutingParameterState> routingParameters;
    int currentPoint = -1;
};
