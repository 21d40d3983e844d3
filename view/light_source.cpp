/*
 * Sends one record to the OpenGL light of its number; the modelview matrix current at the call
 * transforms GL_POSITION, so the moment of apply matters.
 */
#include "view/light_source.h"

#include <GL/gl.h>

void LightSource::apply() const
{
    const GLenum light = GL_LIGHT0 + lightNumber;
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, specular);
}

void LightSource::enable() const { glEnable(GL_LIGHT0 + lightNumber); }
void LightSource::disable() const { glDisable(GL_LIGHT0 + lightNumber); }
