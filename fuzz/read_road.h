#pragma once
// The road the view runs on a file, for the fuzz targets, the tests and the bench tool:
// open it, then prepare the zones; a non-zero result means the view drops the model.
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

// Until the model prepares itself, its zones' own preparation stands in for it.
inline int prepareZones(ModelClass& model)
{
    for (MeshClass* mesh : model.meshes)
        if (const int r = mesh->prepareData()) return r;
    for (GridClass* grid : model.grids)
        if (const int r = grid->prepareData()) return r;
    return 0;
}

inline int openAndPrepare(ModelClass& model, const QString& fileName)
{
    ConfigData config;
    const int opened = model.openModelFile(fileName, &config);
    return opened != 0 ? opened : prepareZones(model);
}
