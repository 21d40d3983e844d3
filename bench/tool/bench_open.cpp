// Times the open road on generated files against the floor (every number of the file
// parsed from memory) and against peer readers, with the peak memory of a read.
//   talvex_bench_open [--triangles N] [--tecplot] [--scaling] [--dir FOLDER] [--smoke]
// --tecplot reads Tecplot files (ordered zones of 100^3 vertices, about 1M tetrahedra) in
// place of OFF; --scaling also reads files twice as large; --smoke runs tiny files of every
// format once and fails only when the tool or a peer does not run or the counts disagree.
#include "fuzz/read_road.h"
#include "off_generator.h"
#include "tecplot_generator.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()>& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Median of `runs` timings after one warm-up run.
double median(int runs, const std::function<double()>& timedRun)
{
    timedRun();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(timedRun());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long long statusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0) return std::atoll(line.c_str() + n + 1);
    return -1;
}

void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The floor of a text file: every number parsed from memory, no zone built.
double textFloor(const std::string& path, int runs)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return median(runs, [&] {
        double sum = 0;
        const double t = seconds([&] {
            const char* p = bytes.data();
            const char* const end = p + bytes.size();
            while (p < end) {
                const char c = *p;
                if ((c < '0' || c > '9') && c != '-' && c != '.') { ++p; continue; }
                double value;
                const auto r = std::from_chars(p, end, value);
                if (r.ec == std::errc()) { sum += value; p = r.ptr; } else { ++p; }
            }
        });
        std::fprintf(stderr, "%s", sum == 1234.5 ? " " : "");  // keeps the loop
        return t;
    });
}

struct Counts {
    long long vertices = 0;
    long long faces = 0;
};

long long gridCells(const GridClass* g) { return static_cast<long long>(g->I - 1) * (g->J - 1) * (g->K - 1); }

long long zoneArrayBytes(const ModelClass& model)
{
    long long bytes = 0;
    for (const MeshClass* m : model.meshes) {
        bytes += 24LL * m->nVertices + 4LL * m->nVertices * m->colorComponents + 8LL * m->nVertices * m->nVertexFuncs;
        for (int t = 0; t < KIND_COUNT; ++t)
            bytes += 4LL * m->cellCount[t] * nodesOfKind(t) + (m->materials && m->materials[t] ? 4LL * m->cellCount[t] : 0);
    }
    for (const GridClass* g : model.grids) bytes += (24LL + 8LL * g->nVertexFuncs) * g->nVertices + 8LL * gridCells(g) * g->nCellFuncs;
    return bytes;
}

// Vertices, and cells (faces of a surface, volume cells, a grid's hexahedra).
Counts countsOf(const ModelClass& model)
{
    Counts c;
    for (const MeshClass* m : model.meshes) {
        c.vertices += m->nVertices;
        for (int t = 0; t < KIND_COUNT; ++t) c.faces += m->cellCount[t];
    }
    for (const GridClass* g : model.grids) {
        c.vertices += g->nVertices;
        c.faces += gridCells(g);
    }
    return c;
}

struct Result {
    bool ok = true;
    double read = 0;
};

Result benchOurs(const std::string& path, int runs, Counts* counts)
{
    Result result;
    ConfigData config;
    const QString name = QString::fromStdString(path);
    double prepare = 0;
    std::vector<double> prepares;
    result.read = median(runs, [&] {
        auto model = std::make_unique<ModelClass>();
        int code = 0;
        const double t = seconds([&] { code = model->openModelFile(name, &config); });
        if (code != 0) result.ok = false;
        prepares.push_back(seconds([&] { if (prepareZones(*model) != 0) result.ok = false; }));
        *counts = countsOf(*model);
        return t;
    });
    std::sort(prepares.begin(), prepares.end());
    prepare = prepares[prepares.size() / 2];

    // Peak memory of one more read, measured alone.
    auto model = std::make_unique<ModelClass>();
    malloc_trim(0);  // what earlier runs freed must not be counted as already there
    const long long before = statusKiB("VmRSS:");
    resetPeakMemory();
    model->openModelFile(name, &config);
    const long long peak = statusKiB("VmHWM:");
    const double rise = (peak - before) / 1024.0, arrays = zoneArrayBytes(*model) / 1048576.0;

    std::printf("  read (openModelFile)    %.3f s\n", result.read);
    std::printf("  prepare (zones)         %.3f s\n", prepare);
    std::printf("  peak memory rise        %.1f MB for %.1f MB of zone arrays: %.2fx\n", rise, arrays, arrays > 0 ? rise / arrays : 0);
    return result;
}

double benchAssimp(const std::string& path, int runs, Counts* counts)
{
    return median(runs, [&] {
        Assimp::Importer importer;
        const aiScene* scene = nullptr;
        const double t = seconds([&] { scene = importer.ReadFile(path, 0); });
        *counts = {};
        if (scene)
            for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
                counts->vertices += scene->mMeshes[m]->mNumVertices;
                counts->faces += scene->mMeshes[m]->mNumFaces;
            }
        return t;
    });
}

// The VTK peer: its own timing of the reader's Update(), from Debian's Python.
bool runVtkPeer(const std::string& path, double* time, Counts* counts)
{
    const std::string command = "/usr/bin/python3 " TALVEX_BENCH_PEERS_DIR "/vtk_peer.py '" + path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) return false;
    return std::fscanf(pipe.get(), "%lf %lld %lld", time, &counts->vertices, &counts->faces) == 3;
}

// A peer reader: the median of its read times over `runs`, and its counts.
using Peer = std::function<double(const std::string& path, int runs, Counts* counts)>;

double benchVtk(const std::string& path, int runs, Counts* counts)
{
    return median(runs, [&] {
        double t = 0;
        if (!runVtkPeer(path, &t, counts)) *counts = {};
        return t;
    });
}

// One generated file: the floor, our read and one peer, with the counts side by side. Only
// the cells are compared when the peer numbers its vertices otherwise.
bool benchFile(const std::string& path, const std::string& title, const GeneratedCounts& generated, int runs, const char* peerName,
               const Peer& peer, bool sameVertices, double* readTime)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const double mb = static_cast<double>(in.tellg()) / 1e6;
    std::printf("%s, %.1f MB\n", title.c_str(), mb);
    const double floor = textFloor(path, runs);
    std::printf("  floor (from_chars)      %.3f s\n", floor);
    Counts ours, other;
    const Result result = benchOurs(path, runs, &ours);
    std::printf("  read speed              %.0f MB/s, %.2fx the floor\n", mb / result.read, result.read / floor);
    const double peerTime = peer(path, runs, &other);
    std::printf("  %-23s %.3f s, ours/peer %.2f\n", peerName, peerTime, result.read / peerTime);
    std::printf("  counts                  ours %lld vertices %lld cells; peer %lld vertices %lld cells\n", ours.vertices, ours.faces,
                other.vertices, other.faces);
    const bool agree = ours.faces == other.faces && ours.faces == generated.faces && ours.vertices == generated.vertices &&
                       (!sameVertices || other.vertices == ours.vertices);
    if (!agree) std::printf("  COUNT MISMATCH\n");
    *readTime = result.read;
    return result.ok && agree;
}

bool benchOffFile(const std::string& path, long long triangles, int runs, double* readTime)
{
    const GeneratedCounts generated = writeOffSurface(path, triangles);
    const std::string title = "OFF, " + std::to_string(generated.faces) + " triangles over " + std::to_string(generated.vertices) + " vertices";
    // assimp's OFF import gives every face its own vertices, so only faces are compared.
    return benchFile(path, title, generated, runs, "assimp ReadFile", benchAssimp, false, readTime);
}

// The Tecplot set: ordered zones and tetrahedra, each point- and block-packed, and the time
// to write the largest grid; with scaling, files twice as large in point packing.
bool benchTecplot(const std::string& dir, int side, long long tetrahedra, bool scaling, int runs)
{
    bool ok = true;
    double times[4] = {};
    for (int block = 0; block < 2; ++block) {
        const char* packing = block ? "block" : "point";
        const std::string grid = dir + "/grid_" + packing + ".dat", tets = dir + "/tets_" + packing + ".dat";
        GeneratedCounts g = writeTecplotGrid(grid, side, block);
        ok = benchFile(grid, "Tecplot ordered " + std::to_string(side) + "^3, 2 functions, " + packing, g, runs, "VTK vtkTecplotReader",
                       benchVtk, true, &times[block]) && ok;
        g = writeTecplotTetrahedra(tets, tetrahedra, block);
        ok = benchFile(tets, "Tecplot " + std::to_string(g.faces) + " tetrahedra over " + std::to_string(g.vertices) + " nodes, " + packing,
                       g, runs, "VTK vtkTecplotReader", benchVtk, true, &times[2 + block]) && ok;
    }
    {
        ModelClass model;
        ConfigData config;
        model.openModelFile(QString::fromStdString(dir + "/grid_point.dat"), &config);
        const double t = median(runs, [&] { return seconds([&] { model.saveDAT(QString::fromStdString(dir + "/written.dat")); }); });
        std::printf("Tecplot writer on the %d^3 grid: %.3f s\n", side, t);
    }
    if (!scaling) return ok;
    double twice[2] = {};
    const int side2 = static_cast<int>(std::lround(side * std::cbrt(2.0)));
    GeneratedCounts g = writeTecplotGrid(dir + "/grid2.dat", side2, false);
    ok = benchFile(dir + "/grid2.dat", "Tecplot ordered " + std::to_string(side2) + "^3, point", g, runs, "VTK vtkTecplotReader", benchVtk,
                   true, &twice[0]) && ok;
    g = writeTecplotTetrahedra(dir + "/tets2.dat", 2 * tetrahedra, false);
    ok = benchFile(dir + "/tets2.dat", "Tecplot " + std::to_string(g.faces) + " tetrahedra, point", g, runs, "VTK vtkTecplotReader", benchVtk,
                   true, &twice[1]) && ok;
    std::printf("scaling: 2N/N read time, ordered %.2f, tetrahedra %.2f\n", twice[0] / times[0], twice[1] / times[2]);
    return ok;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    long long triangles = 1000000;
    bool scaling = false, smoke = false, tecplot = false;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--triangles" && i + 1 < argc) triangles = std::atoll(argv[++i]);
        else if (arg == "--scaling") scaling = true;
        else if (arg == "--smoke") smoke = true;
        else if (arg == "--tecplot") tecplot = true;
        else if (arg == "--dir" && i + 1 < argc) folder = argv[++i];
    }
    if (smoke) triangles = 2000;
    const int runs = smoke ? 1 : 5;
    QTemporaryDir temporary(folder.isEmpty() ? QDir::tempPath() + "/talvex-bench-XXXXXX" : folder + "/talvex-bench-XXXXXX");
    const std::string dir = temporary.path().toStdString();

    bool ok = true;
    if (tecplot || smoke) ok = benchTecplot(dir, smoke ? 8 : 100, smoke ? 3000 : 1000000, scaling && !smoke, runs);
    if (tecplot && !smoke) return ok ? 0 : 1;
    double first = 0, second = 0;
    ok = benchOffFile(dir + "/surface.off", triangles, runs, &first) && ok;
    if (scaling) {
        ok = benchOffFile(dir + "/surface2.off", 2 * triangles, runs, &second) && ok;
        std::printf("scaling: 2N/N read time %.2f\n", second / first);
    }

    // The VTK peer on the hand-written legacy fixture (5 points, 2 cells).
    double vtkTime = 0;
    Counts vtk;
    const bool vtkRan = runVtkPeer(TALVEX_BENCH_FIXTURES_DIR "/two_cells.vtk", &vtkTime, &vtk);
    std::printf("VTK peer on two_cells.vtk: %s, %lld points %lld cells, %.6f s\n", vtkRan ? "ran" : "FAILED", vtk.vertices,
                vtk.faces, vtkTime);
    ok = ok && vtkRan && vtk.vertices == 5 && vtk.faces == 2;
    return ok ? 0 : 1;
}
