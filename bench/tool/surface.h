#pragma once
// The jittered, gently waved triangulated square every surface generator writes: the same
// vertices and triangles in every format, deterministic for a given size.
#include <cmath>
#include <random>

class JitteredSurface {
public:
    // About `triangles` triangles over a square grid of side x side vertices.
    explicit JitteredSurface(long long triangles)
        : side_(std::max(2LL, static_cast<long long>(std::sqrt(triangles / 2.0)) + 1))
    {
    }

    long long vertices() const { return side_ * side_; }
    long long triangles() const { return 2 * (side_ - 1) * (side_ - 1); }

    // vertex(x, y, z) for every vertex in order, the coordinates rounded to floats.
    template <typename Vertex>
    void forEachVertex(Vertex&& vertex) const
    {
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> jitter(-0.3, 0.3);
        for (long long j = 0; j < side_; ++j)
            for (long long i = 0; i < side_; ++i) {
                const float x = static_cast<float>(i + jitter(rng)), y = static_cast<float>(j + jitter(rng));
                const float z = static_cast<float>(std::sin(x * 0.05) * std::cos(y * 0.05) * 10 + jitter(rng));
                vertex(x, y, z);
            }
    }

    // triangle(a, b, c) with 0-based vertex numbers, two a grid square.
    template <typename Triangle>
    void forEachTriangle(Triangle&& triangle) const
    {
        for (long long j = 0; j + 1 < side_; ++j)
            for (long long i = 0; i + 1 < side_; ++i) {
                const long long p = j * side_ + i;
                triangle(p, p + 1, p + side_);
                triangle(p + 1, p + side_ + 1, p + side_);
            }
    }

private:
    long long side_;
};
