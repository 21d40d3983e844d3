#pragma once
// The view's light manager: OpenGL light sources, each with a checkable action in the
// main window's "Light" menu; picking an action switches to that light.
#include "view/light_source.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QActionGroup;
class QOpenGLWidget;
class QWidget;

class Light : public QObject {
    Q_OBJECT
public:
    // view: whose context the GL calls outside paintGL make current (null: the current one).
    explicit Light(QOpenGLWidget* view = nullptr);
    ~Light() override;

    void initLighting();
    void createActionGroup();
    // The new light's number: the lowest one no light carries.
    int addLight(const QString& name, const float position[4], const float ambient[4],
                 const float diffuse[4], const float specular[4], bool enabled);
    // 1 when no light carries number, else 0.
    int setLight(int number, const QString& name, const float position[4], const float ambient[4],
                 const float diffuse[4], const float specular[4], bool enabled);
    bool contains(int number) const;
    int indexOf(int number) const;
    // Every frame, after the modelview matrix is reset, so lights stay fixed to the eye.
    void apply() const;

    QWidget* menu = nullptr;
    QPointer<QActionGroup> group;  // its Qt parent (the main window) may delete it first
    QList<LightSource> lights;

signals:
    void changedLights();

public slots:
    void switchLight();

private:
    QOpenGLWidget* view;
};
