#pragma once

#include "geoobjects/KtGeoObjectState.h"

#include <memory>

class KtGeoObject;

// The state records of the object kinds, dispatched by kind: used by the object list snapshots and
// by the container states.
namespace objectstates {

// The state of a point, path or container (with its subtree); null for an object of another kind.
std::unique_ptr<KtGeoObjectState> capture(const KtGeoObject& object);
// A new empty object of the kind: a point, a line, or a container with an opening marker; null for
// another kind.
KtGeoObject* create(int type);
// Applies the record with the operation of the object's kind; true when the object reported a change.
// Nothing when the record is not of the object's kind.
bool apply(KtGeoObject& object, const KtGeoObjectState& state);

} // namespace objectstates
