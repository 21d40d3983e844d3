/*
 * Writes Tecplot text files holding either an ordered grid or a tetrahedral mesh, both over the
 * same kind of jittered cubic lattice. Each writer fills five arrays through lattice(), prints a
 * zone header that fits the sizes, then has writeValues() print them in block or point layout. The
 * tetrahedral file adds a connectivity list, whose numbering depends on the lattice's vertex
 * order.
 */
#include "tecplot_generator.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// Vertex v of a side^3 lattice: jittered coordinates and two smooth functions.
void lattice(int side, std::vector<float> (&variables)[5])
{
    // Widening before multiplying keeps the product out of int range limits.
    const long long n = static_cast<long long>(side) * side * side;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
    for (auto& values : variables) values.resize(static_cast<size_t>(n));
    // x runs fastest: with side 4, vertex 27 sits at x = 3, y = 2, z = 1 before jitter. The fixed
    // seed and draw order make runs repeatable.
    for (long long v = 0; v < n; ++v) {
        const float x = static_cast<float>(v % side) + jitter(rng);
        const float y = static_cast<float>(v / side % side) + jitter(rng);
        const float z = static_cast<float>(v / side / side) + jitter(rng);
        const size_t i = static_cast<size_t>(v);
        variables[0][i] = x;
        variables[1][i] = y;
        variables[2][i] = z;
        variables[3][i] = std::sin(x * 0.1f) * std::cos(y * 0.1f);
        variables[4][i] = z * 0.01f - x * 0.002f;
    }
}

void writeValues(FILE* out, const std::vector<float> (&variables)[5], bool block)
{
    const size_t n = variables[0].size();
    if (block) {
        // Five values a line, and each variable ends its own line: 27 values make five full lines
        // and one of two.
        for (const auto& values : variables)
            for (size_t v = 0; v < n; ++v) std::fprintf(out, "%.8e%c", values[v], v % 5 == 4 || v + 1 == n ? '\n' : ' ');
        return;
    }
    for (size_t v = 0; v < n; ++v)
        std::fprintf(out, "%.8e %.8e %.8e %.8e %.8e \n", variables[0][v], variables[1][v], variables[2][v], variables[3][v], variables[4][v]);
}

const char* const kHeader = "TITLE = \"bench\"\nVARIABLES = \"x\" \"y\" \"z\" \"p\" \"q\"\n";
}  // namespace

GeneratedCounts writeTecplotGrid(const std::string& path, int side, bool block)
{
    File out(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!out) return {};
    std::vector<float> variables[5];
    lattice(side, variables);
    std::fprintf(out.get(), "%sZONE  I=%d J=%d K=%d DATAPACKING=%s\n", kHeader, side, side, side, block ? "BLOCK" : "POINT");
    writeValues(out.get(), variables, block);
    // Cells lie between vertices, so each direction has one fewer than side.
    const long long cells = static_cast<long long>(side - 1) * (side - 1) * (side - 1);
    return {static_cast<long long>(variables[0].size()), cells};
}

GeneratedCounts writeTecplotTetrahedra(const std::string& path, long long tetrahedra, bool block)
{
    // Truncated to whole cubes: 7000 requested gives 10 a row, hence 6000 tetrahedra and 1331
    // nodes.
    const int cubes = std::max(1, static_cast<int>(std::cbrt(tetrahedra / 6.0)));  // a row
    const int side = cubes + 1;
    File out(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!out) return {};
    std::vector<float> variables[5];
    lattice(side, variables);
    const long long elements = 6LL * cubes * cubes * cubes;
    std::fprintf(out.get(), "%sZONE NODES=%zu, ELEMENTS=%lld, ZONETYPE=FETETRAHEDRON, DATAPACKING=%s\n", kHeader, variables[0].size(),
                 elements, block ? "BLOCK" : "POINT");
    writeValues(out.get(), variables, block);
    // Six tetrahedra around the diagonal from corner 0 to corner 7 (corner c = i + 2j + 4k).
    static const int kTetrahedra[6][4] = {{0, 1, 3, 7}, {0, 3, 2, 7}, {0, 2, 6, 7}, {0, 6, 4, 7}, {0, 4, 5, 7}, {0, 5, 1, 7}};
    for (int k = 0; k < cubes; ++k)
        for (int j = 0; j < cubes; ++j)
            for (int i = 0; i < cubes; ++i) {
                long long corner[8];
                // Bits 0, 1 and 2 of c step along i, j and k. Node numbers start at 1: with side
                // 11, corner 7 of the first cube is 134.
                for (int c = 0; c < 8; ++c)
                    corner[c] = ((static_cast<long long>(k + (c >> 2)) * side + j + ((c >> 1) & 1)) * side + i + (c & 1)) + 1;
                // Every cube is split alike, so neighbouring cubes cut their common face along the
                // same diagonal.
                for (const auto& t : kTetrahedra)
                    std::fprintf(out.get(), "%lld %lld %lld %lld\n", corner[t[0]], corner[t[1]], corner[t[2]], corner[t[3]]);
            }
    return {static_cast<long long>(variables[0].size()), elements};
}
