#pragma once
// One OpenGL light (GL_LIGHT0 + number): its vectors, on/off state, name and menu action.
// A plain value: QList copies and destroys records freely, so destruction makes no GL call.
#include <QString>

class QAction;

class LightSource {
public:
    int number() const { return lightNumber; }
    void setNumber(int n) { lightNumber = n; }

    // GL calls: need a current context.
    void apply() const;  // GL_POSITION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR
    void enable() const;
    void disable() const;

    int lightNumber = 0;
    float position[4] = {0, 0, 0, 0};
    float ambient[4] = {0.9f, 0.9f, 0.9f, 1};
    float diffuse[4] = {0.1f, 0.1f, 0.1f, 1};
    float specular[4] = {1, 1, 1, 1};
    bool enabled = false;
    QString name;
    QAction* action = nullptr;  // owned by the light group
};
