#pragma once
// Large deterministic Tecplot files for the bench tool, numbers printed as the writer
// prints them, over the variables x, y, z, p and q.
#include "off_generator.h"

#include <string>

// An ordered zone of side^3 vertices, point- or block-packed; faces counts its cells.
GeneratedCounts writeTecplotGrid(const std::string& path, int side, bool block);
// About `tetrahedra` tetrahedra, six to each cube of a jittered grid, with the counts on
// the type line (both readers take them there); faces counts the tetrahedra.
GeneratedCounts writeTecplotTetrahedra(const std::string& path, long long tetrahedra, bool block);
