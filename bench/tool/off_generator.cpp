#include "off_generator.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

GeneratedCounts writeOffSurface(const std::string& path, long long triangles)
{
    const long long side = std::max(2LL, static_cast<long long>(std::sqrt(triangles / 2.0)) + 1);  // vertices a row
    GeneratedCounts counts{side * side, 2 * (side - 1) * (side - 1)};
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!out) return {};
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    std::fprintf(out.get(), "OFF\n%lld %lld 0\n", counts.vertices, counts.faces);
    for (long long j = 0; j < side; ++j)
        for (long long i = 0; i < side; ++i) {
            const float x = static_cast<float>(i + jitter(rng)), y = static_cast<float>(j + jitter(rng));
            const float z = static_cast<float>(std::sin(x * 0.05) * std::cos(y * 0.05) * 10 + jitter(rng));
            std::fprintf(out.get(), "%.8e %.8e %.8e\n", x, y, z);
        }
    for (long long j = 0; j + 1 < side; ++j)
        for (long long i = 0; i + 1 < side; ++i) {
            const long long p = j * side + i;
            std::fprintf(out.get(), "3 %lld %lld %lld \n3 %lld %lld %lld \n", p, p + 1, p + side, p + 1, p + side + 1, p + side);
        }
    return counts;
}
