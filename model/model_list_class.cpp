/*
 * Holds the models in one flat list while their parent and children links form a tree over the
 * same objects, so append and remove change both. append and setActive announce themselves through
 * updateList, whereas remove emits nothing and leaves the follow-up to its caller. at gives null
 * outside the list, and scene, active and isSelected go through it, so an active index left stale
 * by remove reads as null.
 */
#include "model/model_list_class.h"

#include "model/model_class.h"
#include "model/scene_class.h"

#include <QDebug>

#include <algorithm>
#include <unordered_set>

ModelListClass::ModelListClass()
{
    reset();
    currentIndex = 0;
}

ModelListClass::~ModelListClass() = default;

void ModelListClass::reset()
{
    models = {new SceneClass};
}

void ModelListClass::append(ModelClass* model, ModelClass* parent)
{
    models.append(model);
    connect(model, &ModelClass::changeVisible, this, &ModelListClass::repaint);
    if (parent) {
        model->setParentModel(parent);
        parent->setVisible(false);
    } else {
        // Moves a model that hung under its source, so that it is owned once.
        model->setParentModel(scene());
    }
    qDebug() << "ModelListClass::append";
    emit updateList();
}

void ModelListClass::remove(int index)
{
    if (index <= 0 || index >= count()) return;
    ModelClass* model = models[index];
    // Unlinked while the model still exists, so that the parent's children keep no pointer to it.
    if (model->parentModel) model->parentModel->children.removeAll(model);

    // The set also keeps a model reached twice from being walked again. With the scene, a, b under
    // a, and c in the list, remove(1) leaves the scene and c.
    std::unordered_set<const ModelClass*> subtree = {model};
    QList<const ModelClass*> pending = {model};
    while (!pending.isEmpty()) {
        const ModelClass* m = pending.takeLast();
        for (const ModelClass* child : m->children)
            if (subtree.insert(child).second) pending.append(child);
    }
    models.erase(std::remove_if(models.begin(), models.end(),
                                [&](const ModelClass* m) { return subtree.count(m) != 0; }),
                 models.end());
    delete model;
}

int ModelListClass::count() const { return static_cast<int>(models.size()); }

ModelClass* ModelListClass::at(int i) const { return i >= 0 && i < count() ? models[i] : nullptr; }

ModelClass* ModelListClass::scene() const { return at(0); }

int ModelListClass::indexOf(const ModelClass* model) const
{
    return static_cast<int>(models.indexOf(const_cast<ModelClass*>(model)));
}

int ModelListClass::activeIndex() const { return currentIndex; }

ModelClass* ModelListClass::active() const { return at(currentIndex); }

void ModelListClass::setActive(int i)
{
    // With three entries, 7 becomes 2 and -1 becomes 0.
    currentIndex = std::max(0, std::min(i, count() - 1));
    emit updateList();
}

void ModelListClass::setActiveModel(const ModelClass* model) { setActive(std::max(0, indexOf(model))); }

bool ModelListClass::isSelected(int i) const
{
    const ModelClass* model = at(i);
    return model && isModelSelected(model);
}

void ModelListClass::repaint() { emit _repaint(); }
