#pragma once
// The surface format every legacy-GL user of this project asks for: a compatibility
// profile with deprecated functions, depth 24, stencil 8.
#include <QSurfaceFormat>

QSurfaceFormat legacyGLFormat();
