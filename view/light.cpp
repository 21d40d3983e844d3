/*
 * Keeps a list of lights in step with OpenGL's light state and with checkable menu actions.
 * createActionGroup must run before addLight for a light to get an action; without a group the
 * light is still added, but has no menu entry. The enabled flag of a record is the lasting state:
 * setLight and switchLight write it and pass it on to OpenGL only if the context is current, and
 * apply sends it again.
 */
#include "view/light.h"

#include "view/gl_context_guard.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QWidget>

#include <GL/gl.h>
#include <algorithm>

Light::Light(QOpenGLWidget* view_) : view(view_) {}

Light::~Light()
{
    {
        GLContextGuard guard(view);
        if (guard.isCurrent())
            for (const LightSource& l : lights) l.disable();
    }
    // The actions are children of the group and go with it; if the group is already gone, the
    // pointer is null and delete does nothing.
    delete group.data();
}

void Light::initLighting()
{
    glEnable(GL_LIGHTING);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glEnable(GL_NORMALIZE);
}

void Light::createActionGroup()
{
    if (!menu || group) return;
    group = new QActionGroup(menu->parent());
}

int Light::addLight(const QString& name, const float position[4], const float ambient[4],
                    const float diffuse[4], const float specular[4], bool enabled)
{
    // With lights 0 and 2 present the search stops at 1.
    int number = 0;
    while (contains(number)) ++number;
    LightSource source;
    source.setNumber(number);
    if (group) {
        QAction* action = new QAction(group);
        action->setCheckable(true);
        action->setText(QCoreApplication::translate("MainWindow", name.toUtf8().constData()));
        connect(action, &QAction::triggered, this, &Light::switchLight);
        menu->addAction(action);
        source.action = action;
    }
    // Appended first, since setLight finds the record by its number.
    lights.append(source);
    setLight(number, name, position, ambient, diffuse, specular, enabled);
    return number;
}

int Light::setLight(int number, const QString& name, const float position[4], const float ambient[4],
                    const float diffuse[4], const float specular[4], bool enabled)
{
    const int index = indexOf(number);
    if (index < 0) return 1;
    LightSource& l = lights[index];
    l.name = name;
    std::copy(position, position + 4, l.position);
    std::copy(ambient, ambient + 4, l.ambient);
    std::copy(diffuse, diffuse + 4, l.diffuse);
    std::copy(specular, specular + 4, l.specular);
    l.enabled = enabled;
    // setChecked does not emit triggered, so switchLight is not run from here.
    if (l.action) l.action->setChecked(enabled);
    GLContextGuard guard(view);
    if (guard.isCurrent()) enabled ? l.enable() : l.disable();
    return 0;
}

bool Light::contains(int number) const { return indexOf(number) >= 0; }

int Light::indexOf(int number) const
{
    for (int i = 0; i < lights.size(); ++i)
        if (lights[i].number() == number) return i;
    return -1;
}

void Light::apply() const
{
    for (const LightSource& l : lights) {
        l.apply();
        l.enabled ? l.enable() : l.disable();
    }
}

void Light::switchLight()
{
    {
        GLContextGuard guard(view);
        for (LightSource& l : lights) {
            if (!l.action) continue;
            // Each action is read, not just the one picked: checking one in the exclusive group
            // unchecks another.
            l.enabled = l.action->isChecked();
            if (guard.isCurrent()) l.enabled ? l.enable() : l.disable();
        }
    }
    emit changedLights();
}
