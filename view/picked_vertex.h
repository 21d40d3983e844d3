#pragma once
// What a pick names in its model, checked against the zones as they are now: a pick may
// be older than the last change of the model's zones.
class BasicClass;
class ModelClass;
struct PickRecord;

// The mesh (kind 1) or grid (kind 2) zone of the pick, or null when it has none.
const BasicClass* pickedZone(const ModelClass& model, const PickRecord& pick);
// The coordinates of the pick's element taken as a vertex of its zone, or null when the
// element lies outside the zone's vertices.
const double* pickedVertex(const ModelClass& model, const PickRecord& pick);
double* pickedVertex(ModelClass& model, const PickRecord& pick);
