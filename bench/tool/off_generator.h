#pragma once
// Large deterministic OFF files for the bench tool: a jittered triangulated surface.
#include <string>

struct GeneratedCounts {
    long long vertices = 0;
    long long faces = 0;
};

// About `triangles` triangles over a square grid of vertices; written as the OFF writer
// writes numbers.
GeneratedCounts writeOffSurface(const std::string& path, long long triangles);
