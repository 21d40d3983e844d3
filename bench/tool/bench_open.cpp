// Times the open road on generated files of every format against the floor (every number
// of a text file parsed from memory, the bytes of a binary one read) and against peer
// readers, with the peak memory of a read.
//   talvex_bench_open [--triangles N] [--scaling] [--dir FOLDER] [--smoke] [--format TITLE] [--tecplot] [--volume]
// --tecplot reads only Tecplot files (ordered zones of 100^3 vertices, about 1M
// tetrahedra); --volume only VTK and MESH files (a block of about 1M tetrahedra written by
// our VTK and MESH writers, and VTK structured points of 100^3 vertices); the smoke run
// reads tiny files of both sets too.
// --scaling also reads a file of 2N triangles; --smoke runs tiny files once and fails only
// when the tool or a peer does not run or the peers' counts disagree.
#include "files/open_and_prepare.h"
#include "format_generators.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"
#include "tecplot_generator.h"
#include "volume_generators.h"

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
            bytes += 4LL * m->cellCount[t] * nodesOfKind(t) + (m->materials && m->materials[t] ? 4LL * m->cellCount[t] : 0) +
                     (m->cellFuncs && m->cellFuncs[t] ? 8LL * m->cellCount[t] * m->nCellFuncs : 0);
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
    result.read = median(runs, [&] {
        auto model = std::make_unique<ModelClass>();
        int code = 0;
        const double t = seconds([&] { code = model->openModelFile(name, &config); });
        if (code != 0) result.ok = false;
        *counts = countsOf(*model);
        return t;
    });
    // The whole road the view runs: read, prepare and view arrays.
    const double road = median(runs, [&] {
        ModelClass model;
        int code = 0;
        const double t = seconds([&] { code = openAndPrepare(model, name, &config); });
        if (code != 0) result.ok = false;
        return t;
    });

    // Peak memory of one more read, measured alone.
    auto model = std::make_unique<ModelClass>();
    malloc_trim(0);  // what earlier runs freed must not be counted as already there
    const long long before = statusKiB("VmRSS:");
    resetPeakMemory();
    model->openModelFile(name, &config);
    const long long peak = statusKiB("VmHWM:");
    const double rise = (peak - before) / 1024.0, arrays = zoneArrayBytes(*model) / 1048576.0;

    std::printf("  read (openModelFile)    %.3f s\n", result.read);
    std::printf("  open road (all steps)   %.3f s\n", road);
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

// The floor of a binary file: its bytes read into memory.
double byteFloor(const std::string& path, int runs)
{
    return median(runs, [&] {
        std::vector<char> bytes;
        return seconds([&] {
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            bytes.resize(static_cast<size_t>(in.tellg()));
            in.seekg(0);
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        });
    });
}

// One generated format: how it is written, where its floor lies and how assimp compares.
struct Format {
    const char* title;
    const char* file;
    const char* companion;  // the second file of a pair, or null
    std::function<GeneratedCounts(const std::string&, long long)> generate;
    int itemsPerTriangle;   // divides the run's size: StarCD counts hexahedra, half as many
    bool binary;
    bool assimpPeer;
    bool sameVertices;  // assimp gives every OBJ face corner a vertex of its own
};

const Format kFormats[] = {
    {"OFF", "surface.off", nullptr, writeOffSurface, 1, false, true, true},
    {"PLY", "surface.ply", nullptr, writePlySurface, 1, false, true, true},
    {"OBJ", "surface.obj", nullptr, [](const std::string& p, long long n) { return writeObjSurface(p, n, false); }, 1, false, true, false},
    {"OBJ v/vt/vn", "surface_full.obj", nullptr, [](const std::string& p, long long n) { return writeObjSurface(p, n, true); }, 1, false, true, false},
    {"text STL", "surface_text.stl", nullptr, writeTextStlSurface, 1, false, true, true},
    {"binary STL", "surface_binary.stl", nullptr, writeBinaryStlSurface, 1, true, true, true},
    {"StarCD", "block.vrt", "block.cel", writeStarCdBlock, 2, false, false, false},
    {"Amira", "surface.surf", nullptr, writeAmiraSurface, 1, true, false, false},
};

bool benchFormat(const Format& format, const std::string& path, long long items, int runs, double* readTime)
{
    const GeneratedCounts generated = format.generate(path, items);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const double mb = static_cast<double>(in.tellg()) / 1e6;
    std::printf("%s, %lld faces over %lld vertices, %.1f MB\n", format.title, generated.faces, generated.vertices, mb);
    const double floor = format.binary ? byteFloor(path, runs) : textFloor(path, runs);
    std::printf("  floor (%s)%*s%.3f s\n", format.binary ? "byte read" : "from_chars", format.binary ? 6 : 5, "", floor);
    Counts ours, peer;
    const Result result = benchOurs(path, runs, &ours);
    std::printf("  read speed              %.0f MB/s, %.2fx the floor\n", mb / result.read, result.read / floor);
    bool agree = ours.faces == generated.faces && ours.vertices == generated.vertices;
    if (format.assimpPeer) {
        const double assimp = benchAssimp(path, runs, &peer);
        std::printf("  assimp ReadFile         %.3f s, ours/assimp %.2f\n", assimp, result.read / assimp);
        std::printf("  counts                  ours %lld vertices %lld faces; assimp %lld vertices %lld faces\n", ours.vertices,
                    ours.faces, peer.vertices, peer.faces);
        agree = agree && ours.faces == peer.faces && (!format.sameVertices || ours.vertices == peer.vertices);
    } else {
        std::printf("  counts                  ours %lld vertices %lld faces (no peer)\n", ours.vertices, ours.faces);
    }
    if (!agree) std::printf("  COUNT MISMATCH\n");
    *readTime = result.read;
    return result.ok && agree;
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
double fileMB(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<double>(in.tellg()) / 1e6;
}

// The tetrahedron block written by our VTK and MESH writers (timed), then read back: the
// VTK file against VTK's reader, the MESH pair on its own (it has no peer).
bool benchTetrahedra(const std::string& dir, long long tetrahedra, int runs, double* vtkRead, double* meshRead)
{
    ModelClass model;
    addTetrahedronBlock(model, tetrahedra, 3);
    const Counts c = countsOf(model);
    const GeneratedCounts generated{c.vertices, c.faces};
    const std::string base = dir + "/block" + std::to_string(tetrahedra);
    const QString name = QString::fromStdString(base);
    std::printf("Tetrahedron block, %lld cells over %lld vertices, 3 vertex functions, materials\n", c.faces, c.vertices);
    std::printf("  write VTK               %.3f s\n", seconds([&] { model.saveVTK(name); }));
    std::printf("  write MESH and .bb      %.3f s\n", seconds([&] { model.saveMESH(name, false); }));
    bool ok = benchFile(base + ".vtk", "VTK unstructured grid", generated, runs, "VTK Update()", benchVtk, true, vtkRead);

    std::printf("MESH with its .bb, %.1f MB\n", fileMB(base + ".mesh") + fileMB(base + ".bb"));
    const double floor = textFloor(base + ".mesh", runs) + textFloor(base + ".bb", runs);
    std::printf("  floor (from_chars)      %.3f s\n", floor);
    Counts ours;
    const Result result = benchOurs(base + ".mesh", runs, &ours);
    std::printf("  read speed              %.0f MB/s, %.2fx the floor\n",
                (fileMB(base + ".mesh") + fileMB(base + ".bb")) / result.read, result.read / floor);
    const bool agree = ours.vertices == c.vertices && ours.faces == c.faces;
    if (!agree) std::printf("  COUNT MISMATCH: ours %lld vertices %lld cells\n", ours.vertices, ours.faces);
    *meshRead = result.read;
    return ok && result.ok && agree;
}

bool benchStructuredPoints(const std::string& dir, int side, int runs, double* readTime)
{
    const std::string path = dir + "/grid" + std::to_string(side) + ".vtk";
    writeStructuredPoints(path, side);
    const long long cells = static_cast<long long>(side - 1) * (side - 1) * (side - 1);
    const GeneratedCounts generated{static_cast<long long>(side) * side * side, cells};
    return benchFile(path, "VTK structured points " + std::to_string(side) + "^3, one scalar", generated, runs, "VTK Update()", benchVtk,
                     true, readTime);
}

// The VTK and MESH set; with scaling, twice the tetrahedra and twice the grid's vertices.
bool benchVolume(const std::string& dir, long long tetrahedra, int side, bool scaling, int runs)
{
    double vtk[2] = {}, mesh[2] = {}, grid[2] = {};
    bool ok = benchTetrahedra(dir, tetrahedra, runs, &vtk[0], &mesh[0]);
    ok = benchStructuredPoints(dir, side, runs, &grid[0]) && ok;
    if (!scaling) return ok;
    ok = benchTetrahedra(dir, 2 * tetrahedra, runs, &vtk[1], &mesh[1]) && ok;
    ok = benchStructuredPoints(dir, static_cast<int>(std::lround(side * std::cbrt(2.0))), runs, &grid[1]) && ok;
    std::printf("scaling: 2N/N read time, VTK tetrahedra %.2f, MESH %.2f, structured points %.2f\n", vtk[1] / vtk[0], mesh[1] / mesh[0],
                grid[1] / grid[0]);
    return ok;
}
// The files of the whole-road benchmark (bench/first_frame.sh), kept in dir: the binary STL
// and ASCII PLY surfaces of n and 2n triangles and the tetrahedron block as VTK.
void writeLaunchFiles(const std::string& dir, long long triangles)
{
    for (const long long n : {triangles, 2 * triangles}) {
        const std::string size = std::to_string(n / 1000000) + "M";
        writeBinaryStlSurface(dir + "/surface_" + size + ".stl", n);
        writePlySurface(dir + "/surface_" + size + ".ply", n);
    }
    ModelClass model;
    addTetrahedronBlock(model, triangles, 3);
    model.saveVTK(QString::fromStdString(dir + "/tetrahedra_" + std::to_string(triangles / 1000000) + "M.vtk"));
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    long long triangles = 1000000;
    bool scaling = false, smoke = false, tecplot = false, volume = false;
    std::string only;  // one format's title, or all
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--triangles" && i + 1 < argc) triangles = std::atoll(argv[++i]);
        else if (arg == "--scaling") scaling = true;
        else if (arg == "--smoke") smoke = true;
        else if (arg == "--tecplot") tecplot = true;
        else if (arg == "--volume") volume = true;
        else if (arg == "--dir" && i + 1 < argc) folder = argv[++i];
        else if (arg == "--format" && i + 1 < argc) only = argv[++i];
        else if (arg == "--generate" && i + 1 < argc) {
            writeLaunchFiles(argv[++i], triangles);
            return 0;
        }
    }
    if (smoke) triangles = 2000;
    const int runs = smoke ? 1 : 5;
    QTemporaryDir temporary(folder.isEmpty() ? QDir::tempPath() + "/talvex-bench-XXXXXX" : folder + "/talvex-bench-XXXXXX");
    const std::string dir = temporary.path().toStdString();

    bool ok = true;
    if (tecplot || smoke) ok = benchTecplot(dir, smoke ? 8 : 100, smoke ? 3000 : 1000000, scaling && !smoke, runs);
    if (volume || smoke) ok = benchVolume(dir, smoke ? 2000 : 1000000, smoke ? 6 : 100, scaling && !smoke, runs) && ok;
    if ((tecplot || volume) && !smoke) return ok ? 0 : 1;
    for (const Format& format : kFormats) {
        if (!only.empty() && only != format.title) continue;
        const long long items = triangles / format.itemsPerTriangle;
        double first = 0, second = 0;
        ok = benchFormat(format, dir + "/" + format.file, items, runs, &first) && ok;
        if (scaling) {
            ok = benchFormat(format, dir + "/2n_" + format.file, 2 * items, runs, &second) && ok;
            std::printf("  scaling: 2n/n read time %.2f\n", second / first);
        }
        // The generated files are large: only one at a time stays on disk.
        for (const std::string prefix : {"", "2n_"})
            for (const char* file : {format.file, format.companion})
                if (file) std::remove((dir + "/" + prefix + file).c_str());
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
