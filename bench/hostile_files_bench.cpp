// Peak memory of the hostile files of the fuzz corpora: small files that ask for arrays no
// byte of theirs holds (generated grid coordinates, zeroed companion functions, the entries
// of a long script line). Each is opened and prepared as the view does, under the default
// budget of half the physical memory. Counters: the result code, the file's bytes, the
// peak of operator new and the peak resident memory above the start (Qt's strings too).
#include "heap_meter.h"

#include "files/open_and_prepare.h"
#include "files/script_entries.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {
enum class Road { Vtk, TecplotPair, Script };

struct Hostile {
    const char* file;
    Road road;
};

const Hostile kHostile[] = {
    {"vtk/structured_points_400_cubed.vtk", Road::Vtk},
    {"vtk/structured_points_900_cubed.vtk", Road::Vtk},
    {"tecplot/companion_many_names.dat", Road::TecplotPair},
    {"hx/long_line_of_loads.hx", Road::Script},
};

QByteArray corpusFile(const char* name)
{
    QFile file(QStringLiteral(TALVEX_FUZZ_CORPUS_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A field of /proc/self/status in bytes.
long long statusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    long long kilobytes = 0;
    while (status >> word)
        if (word == key && status >> kilobytes) return kilobytes * 1024;
    return 0;
}

// Starts a new resident high-water mark at the present resident size.
void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The files as the fuzz targets take them: a VTK switch byte first, a Tecplot pair split at
// its first NUL.
int openHostile(const Hostile& h, const QTemporaryDir& dir)
{
    const QByteArray bytes = corpusFile(h.file);
    if (h.road == Road::Script) {
        put(dir.filePath("s.hx"), bytes);
        ScriptEntries entries;
        return ModelClass().readHxLoadList(dir.filePath("s.hx"), &entries);
    }
    QString name;
    if (h.road == Road::Vtk) {
        name = dir.filePath("g.vtk");
        put(name, bytes.mid(1));
    } else {
        const qsizetype nul = bytes.indexOf('\0');
        name = dir.filePath("p.dat");
        put(name, bytes.left(nul));
        put(dir.filePath("p_data.dat"), bytes.mid(nul + 1));
    }
    ModelClass model;
    return openAndPrepare(model, name);
}
}  // namespace

static void BM_HostileFilePeakMemory(benchmark::State& state)
{
    const Hostile& h = kHostile[state.range(0)];
    state.SetLabel(h.file);
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QTemporaryDir dir;
    int code = -1;
    long long heapPeak = 0, residentPeak = 0;
    for (auto _ : state) {
        resetResidentPeak();
        const long long resident = statusBytes("VmRSS:");
        PeakMeter meter;
        code = openHostile(h, dir);
        heapPeak = std::max(heapPeak, meter.extra());
        residentPeak = std::max(residentPeak, statusBytes("VmHWM:") - resident);
    }
    qInstallMessageHandler(previous);
    state.counters["code"] = code;
    state.counters["file_KB"] = corpusFile(h.file).size() / 1024.0;
    state.counters["heap_peak_MB"] = megabytes(heapPeak);
    state.counters["resident_peak_MB"] = megabytes(residentPeak);
}
BENCHMARK(BM_HostileFilePeakMemory)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
