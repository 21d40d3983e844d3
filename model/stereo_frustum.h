#pragma once
// The asymmetric frusta of the two eyes of perspective stereo, meeting at the focal plane.
struct EyeFrustum;

// fovy in degrees; each eye is shifted sideways by half the separation. A focal length
// of 0 gives no asymmetry.
void computeEyeFrusta(double fovy, double aspect, double zNear, double focalLength, double eyeSeparation,
                      EyeFrustum* leftEye, EyeFrustum* rightEye);
