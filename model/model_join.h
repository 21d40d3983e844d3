#pragma once
// Joint models: the mesh zones of several models gathered into one new model, as one zone
// or as a copy of each zone. Grid zones are not carried over and the sources are not
// changed. A null entry adds nothing; a null first entry carries no vertex functions.
// The result is unprepared, unnamed and never null: when memory runs out or a joint zone
// would pass 32-bit counts or material numbers, it has no zones.
#include <QList>

class ModelClass;

// The sorted distinct material numbers of every mesh zone of the model, whatever is shown.
QList<int> allMaterialsOf(const ModelClass& model);

// One zone holding every vertex and cell, vertex numbers offset zone by zone. With
// uniqueMaterials each model's numbers are moved past those of the models before it. The
// model's list holds each number once.
ModelClass* joinInOneZone(const QList<const ModelClass*>& models, bool uniqueMaterials);

// A copy of every mesh zone, named and numbered by its position.
ModelClass* joinInZones(const QList<const ModelClass*>& models);
