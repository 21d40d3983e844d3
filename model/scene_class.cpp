/*
 * Sets up the model that stands for the scene, with a translated name and a reset transform.
 */
#include "model/scene_class.h"

#include "geometry/transform_matrix.h"

#include <QCoreApplication>

#include <algorithm>

SceneClass::SceneClass()
{
    name = QCoreApplication::translate("QWidget", "Scene");
    fileName = name;
    transform->reset();
}

float SceneClass::viewDepth() const { return std::max(maxSize(), 1.0f); }
