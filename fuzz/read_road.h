#pragma once
// The road the view runs on a file, for the fuzz targets, the tests and the bench tool:
// open it, prepare the model, and on success rebuild its view arrays as the view does when
// it adds the model. A non-zero result means the view drops the model. The model has no
// list base, so nothing here touches GL.
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

inline int prepareZones(ModelClass& model) { return model.prepareData(); }

inline int openAndPrepare(ModelClass& model, const QString& fileName, ConfigData* config = nullptr)
{
    ConfigData defaults;
    if (const int opened = model.openModelFile(fileName, config ? config : &defaults)) return opened;
    model.setViewEdges(2);
    model.setViewPoints(true);
    if (const int prepared = prepareZones(model)) return prepared;
    model.needUpdate = 1;
    model.updateView();
    return 0;
}
