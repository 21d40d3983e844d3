/*
 * Copies what the interface needs from the view and its active model into plain flags, so that
 * readers of the record need not query the model again.
 */
#include "app/interface_state.h"

#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "view/gl_widget.h"

InterfaceState InterfaceState::of(const GLWidget& view)
{
    InterfaceState s;
    const ModelListClass& list = view.modelList;
    s.stereoAvailable = view.stereoAvailable;
    // The list counts the scene too, at index 0, so below 2 no model is loaded and everything but
    // stereoAvailable keeps its default.
    if (list.count() < 2) return s;
    const ModelClass* a = list.active();
    s.loaded = true;
    s.sceneCurrent = list.activeIndex() == 0;
    s.several = list.count() > 2;
    s.hasMeshes = !a->meshes.isEmpty();
    s.hasGrids = !a->grids.isEmpty();
    s.hasFunctions = !a->nodeFunctionNames.isEmpty() || !a->cellFunctionNames.isEmpty();
    // hasMeshes is tested first because first() must not be called on an empty list.
    s.hasMaterials = s.hasMeshes && a->meshes.first()->materials;
    for (const MeshClass* mesh : a->meshes) s.hasSelection = s.hasSelection || mesh->selectFlags;
    s.severalZones = a->meshes.size() + a->grids.size() > 1;
    s.multiSelect = a->isMultiSelect();
    s.isosurface = a->isIsosurface;
    s.noSlice = a->sliceI == -1 && a->sliceJ == -1 && a->sliceK == -1;
    s.colorLines = a->isViewColorLines();
    s.vertexPicked = a->currentPick.kind > 0 && a->currentPick.pickType == 1;
    s.pointPicked = a->currentPick.pickType == 1;
    s.settings = a->viewSettings;
    return s;
}
