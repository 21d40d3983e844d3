/*
 * Resolves a pick to a zone or a vertex of the model, giving null when the pick does not fit it.
 */
#include "view/picked_vertex.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

const BasicClass* pickedZone(const ModelClass& model, const PickRecord& pick)
{
    if (pick.zone < 0) return nullptr;
    // With two meshes, zone 2 is out of range and gives null.
    if (pick.kind == 1) return pick.zone < model.meshes.size() ? model.meshes.at(pick.zone) : nullptr;
    if (pick.kind == 2) return pick.zone < model.grids.size() ? model.grids.at(pick.zone) : nullptr;
    return nullptr;
}

const double* pickedVertex(const ModelClass& model, const PickRecord& pick) { return model.pickedVertex(pick); }

// The zones are the model's own: the coordinates may be changed through it.
double* pickedVertex(ModelClass& model, const PickRecord& pick)
{
    // The inner cast selects the const overload; without it this function would call itself
    // endlessly.
    return const_cast<double*>(pickedVertex(static_cast<const ModelClass&>(model), pick));
}
