#pragma once
// The ordered list of models: entry 0 is always the scene, one entry is active. The list
// never deletes a model except through remove().
#include <QList>
#include <QObject>

class ModelClass;

class ModelListClass : public QObject {
    Q_OBJECT

public:
    ModelListClass();
    ~ModelListClass() override;  // deletes no model, not even the scene

    // A new scene as the only entry; the entries there were are dropped, not deleted.
    void reset();
    // Appends the model and hangs it under parent (hiding the parent) or under the scene.
    void append(ModelClass* model, ModelClass* parent = nullptr);
    // Drops entry index and its whole subtree, then deletes the model. The scene and
    // indices outside the list are left alone; the active index is the caller's.
    void remove(int index);

    int count() const;
    ModelClass* at(int i) const;
    ModelClass* scene() const;
    int indexOf(const ModelClass* model) const;
    int activeIndex() const;
    ModelClass* active() const;
    void setActive(int i);  // clamped into the list
    void setActiveModel(const ModelClass* model);  // the scene when not listed
    bool isSelected(int i) const;

    QList<ModelClass*> models;
    int currentIndex = 0;

public slots:
    void repaint();

signals:
    void updateList();
    void _repaint();
};
