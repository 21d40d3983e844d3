// Times the open road on generated files against the floor (every number of the file
// parsed from memory) and against peer readers, with the peak memory of a read.
//   talvex_bench_open [--triangles N] [--scaling] [--dir FOLDER] [--smoke]
// --scaling also reads a file of 2N triangles; --smoke runs tiny files once and fails only
// when the tool or a peer does not run or the peers' counts disagree.
#include "fuzz/read_road.h"
#include "off_generator.h"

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

long long zoneArrayBytes(const ModelClass& model)
{
    long long bytes = 0;
    for (const MeshClass* m : model.meshes) {
        bytes += 24LL * m->nVertices + 4LL * m->nVertices * m->colorComponents + 8LL * m->nVertices * m->nVertexFuncs;
        for (int t = 0; t < KIND_COUNT; ++t)
            bytes += 4LL * m->cellCount[t] * nodesOfKind(t) + (m->materials && m->materials[t] ? 4LL * m->cellCount[t] : 0);
    }
    return bytes;
}

Counts countsOf(const ModelClass& model)
{
    Counts c;
    for (const MeshClass* m : model.meshes) {
        c.vertices += m->nVertices;
        for (int t = 0; t < KIND_COUNT; ++t) c.faces += m->cellCount[t];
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

bool benchOffFile(const std::string& path, long long triangles, int runs, double* readTime)
{
    const GeneratedCounts generated = writeOffSurface(path, triangles);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const double mb = static_cast<double>(in.tellg()) / 1e6;
    std::printf("OFF, %lld triangles over %lld vertices, %.1f MB\n", generated.faces, generated.vertices, mb);
    const double floor = textFloor(path, runs);
    std::printf("  floor (from_chars)      %.3f s\n", floor);
    Counts ours, peer;
    const Result result = benchOurs(path, runs, &ours);
    std::printf("  read speed              %.0f MB/s, %.2fx the floor\n", mb / result.read, result.read / floor);
    const double assimp = benchAssimp(path, runs, &peer);
    std::printf("  assimp ReadFile         %.3f s, ours/assimp %.2f\n", assimp, result.read / assimp);
    std::printf("  counts                  ours %lld vertices %lld faces; assimp %lld vertices %lld faces\n", ours.vertices,
                ours.faces, peer.vertices, peer.faces);
    // assimp's OFF import gives every face its own vertices, so only faces are compared.
    const bool agree = ours.faces == peer.faces && ours.faces == generated.faces && ours.vertices == generated.vertices;
    if (!agree) std::printf("  COUNT MISMATCH\n");
    *readTime = result.read;
    return result.ok && agree;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    long long triangles = 1000000;
    bool scaling = false, smoke = false;
    QString folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--triangles" && i + 1 < argc) triangles = std::atoll(argv[++i]);
        else if (arg == "--scaling") scaling = true;
        else if (arg == "--smoke") smoke = true;
        else if (arg == "--dir" && i + 1 < argc) folder = argv[++i];
    }
    if (smoke) triangles = 2000;
    const int runs = smoke ? 1 : 5;
    QTemporaryDir temporary(folder.isEmpty() ? QDir::tempPath() + "/talvex-bench-XXXXXX" : folder + "/talvex-bench-XXXXXX");
    const std::string dir = temporary.path().toStdString();

    bool ok = true;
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
