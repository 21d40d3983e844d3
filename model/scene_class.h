#pragma once
// Model 0 of the list and root of the model tree; it holds no zones of its own.
#include "model/model_class.h"

class SceneClass : public ModelClass {
public:
    SceneClass();
    // Half depth of the orthographic view: the scene's extent, at least 1.
    float viewDepth() const;
};
