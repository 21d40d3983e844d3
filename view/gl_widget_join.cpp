// Joining models: the models at list indices gathered into one new model.
#include "view/gl_widget.h"

#include "model/model_class.h"
#include "model/model_join.h"

namespace {
// The model at each index; null for the scene and for indices outside the list.
QList<const ModelClass*> modelsAt(const ModelListClass& list, const QList<int>& indices)
{
    QList<const ModelClass*> models;
    models.reserve(indices.size());
    for (int i : indices) models.append(i > 0 ? list.at(i) : nullptr);
    return models;
}
}  // namespace

ModelClass* GLWidget::joinModels(QList<int> indices)
{
    ModelClass* joint = config.join == 0 || config.join == 1 ? joinModelsInOneZone(indices, config.join == 1)
                                                             : joinModelsInZones(indices);
    joint->setName(tr("Joint model"));
    return joint;
}

ModelClass* GLWidget::joinModelsInOneZone(QList<int> indices, bool uniqueMaterials)
{
    return joinInOneZone(modelsAt(modelList, indices), uniqueMaterials);
}

ModelClass* GLWidget::joinModelsInZones(QList<int> indices) { return joinInZones(modelsAt(modelList, indices)); }
