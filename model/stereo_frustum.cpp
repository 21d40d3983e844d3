/*
 * Works out the near-plane bounds of both eyes, mirror images of each other, and each eye's
 * sideways offset.
 */
#include "model/stereo_frustum.h"

#include "model/model_class.h"

#include <cmath>

void computeEyeFrusta(double fovy, double aspect, double zNear, double focalLength, double eyeSeparation,
                      EyeFrustum* leftEye, EyeFrustum* rightEye)
{
    const double top = zNear * std::tan(fovy * M_PI / 180.0 / 2.0);
    const double w = aspect * top;
    const double h = eyeSeparation / 2.0;
    // Near distance 1, separation 2 and focal length 10 give 1 * 1 / 10 = 0.1.
    const double shift = focalLength == 0.0 ? 0.0 : zNear * h / focalLength;
    *leftEye = EyeFrustum{shift - w, shift + w, -top, top, static_cast<float>(h)};
    *rightEye = EyeFrustum{-w - shift, w - shift, -top, top, static_cast<float>(-h)};
}
