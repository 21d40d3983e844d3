#pragma once
// Large deterministic volume models and files for the bench tool.
#include <string>

class ModelClass;

// A block of jittered cubes, each cut into six tetrahedra, with materials and `functions`
// vertex functions: about `tetrahedra` cells over a sixth as many vertices.
void addTetrahedronBlock(ModelClass& model, long long tetrahedra, int functions);

// A STRUCTURED_POINTS file of side^3 vertices with one SCALARS array, written as VTK writes it.
void writeStructuredPoints(const std::string& path, int side);
