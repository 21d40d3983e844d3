/*
 * Links models into a parent and child tree and answers questions over it: counts and sizes are
 * gathered downwards by recursion, selection is looked up through the ancestors.
 */
#include "geometry/transform_matrix.h"
#include "model/model_class.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

void ModelClass::setParentModel(ModelClass* p)
{
    // A null or unchanged parent is ignored, so a repeated call does not list the child twice.
    if (!p || p == parentModel) return;
    if (parentModel) parentModel->children.removeAll(this);
    parentModel = p;
    p->children.append(this);
}

int ModelClass::countChildren() const
{
    int n = static_cast<int>(children.size());
    for (const ModelClass* child : children) n += child->countChildren();
    return n;
}

float ModelClass::maxSize() const
{
    float largest = size;
    for (const ModelClass* child : children) {
        const float s = child->scaledSize();
        if (s > largest) largest = s;
    }
    return largest;
}

float ModelClass::scaledSize() const
{
    // With distance 1, maxSize 2 and scale 3 this gives 1 + 2 * 3 = 7.
    return static_cast<float>(transform->distance() + maxSize() * transform->scaleFactor);
}

bool isModelSelected(const ModelClass* model)
{
    for (; model; model = model->parentModel) {
        const QTreeWidgetItem* item = model->treeItem;
        if (item && item->treeWidget() && item->isSelected()) return true;
    }
    return false;
}
