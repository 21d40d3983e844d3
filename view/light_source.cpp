#include "view/light_source.h"

#include <GL/gl.h>

namespace {
void set4(float* v, float a, float b, float c, float d)
{
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
}
}  // namespace

void LightSource::setPosition(float x, float y, float z, float w) { set4(position, x, y, z, w); }
void LightSource::setAmbient(float r, float g, float b, float a) { set4(ambient, r, g, b, a); }
void LightSource::setDiffuse(float r, float g, float b, float a) { set4(diffuse, r, g, b, a); }
void LightSource::setSpecular(float r, float g, float b, float a) { set4(specular, r, g, b, a); }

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
