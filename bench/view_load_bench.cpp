// The parts of loading a large surface into the view and of drawing one frame of it:
// reading the file, preparing the model's data, building its view arrays and display
// lists, and replaying them. The surface is a sheet of about a million triangles, written
// once as an OFF file and as a binary STL file.
#include "gl_context.h"
#include "sheet_files.h"
#include "geometry/config_data.h"
#include "geometry/mesh_class.h"
#include "geometry/palette.h"
#include "model/model_class.h"

#include <benchmark/benchmark.h>

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <GL/gl.h>
#include <memory>

namespace {
std::unique_ptr<ModelClass> readSheet(const QString& path, int* code)
{
    auto model = std::make_unique<ModelClass>();
    ConfigData config = ConfigData::defaults();
    *code = model->openModelFile(path, &config);
    return model;
}

// A model read, prepared and refreshed as loading leaves it, with the context current.
std::unique_ptr<ModelClass> loadedSheet(benchmark::State& state)
{
    int code = 0;
    auto model = readSheet(sheetFiles().off, &code);
    if (code != 0 || !makeContextCurrent()) {
        state.SkipWithError("the sheet could not be read or no GL context");
        return nullptr;
    }
    model->setListBase(1);
    model->prepareData();
    const ColorNames names = ColorNames::defaults();
    model->setColors(&names);
    model->needUpdate = 1;
    model->updateView();
    return model;
}

void read(benchmark::State& state, const QString& path)
{
    sheetFiles();
    int code = 0;
    for (auto _ : state) {
        auto model = readSheet(path, &code);
        benchmark::DoNotOptimize(model.get());
        if (code == ERR_FILE_TYPE) {
            state.SkipWithError("no reader for this format yet");
            break;
        }
    }
}
}  // namespace

static void BM_LoadReadOFF(benchmark::State& state) { read(state, sheetFiles().off); }
BENCHMARK(BM_LoadReadOFF)->Unit(benchmark::kMillisecond);

static void BM_LoadReadBinarySTL(benchmark::State& state) { read(state, sheetFiles().stl); }
BENCHMARK(BM_LoadReadBinarySTL)->Unit(benchmark::kMillisecond);

// As loading runs it: once, on a model just read.
static void BM_LoadPrepareData(benchmark::State& state)
{
    int code = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = readSheet(sheetFiles().off, &code);
        state.ResumeTiming();
        benchmark::DoNotOptimize(model->prepareData());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadPrepareData)->Unit(benchmark::kMillisecond);

static void BM_LoadViewArraysAndLists(benchmark::State& state)
{
    auto model = loadedSheet(state);
    if (!model) return;
    for (auto _ : state) {
        model->needUpdate = 1;
        model->updateView();
        glFinish();
    }
}
BENCHMARK(BM_LoadViewArraysAndLists)->Unit(benchmark::kMillisecond);

// The view arrays alone, as a refresh with recolouring builds them (flat normals).
static void BM_LoadViewArrays(benchmark::State& state)
{
    int code = 0;
    auto model = readSheet(sheetFiles().off, &code);
    model->prepareData();
    MeshClass* zone = model->meshes.value(0);
    if (code != 0 || !zone) {
        state.SkipWithError("the sheet could not be read");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(zone->constructViewArrays(0, 0.0f, 0.0f, state.range(0) != 0, 0));
}
BENCHMARK(BM_LoadViewArrays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame as the view draws it: clear, then the model replays its display lists.
static void BM_FrameOfTheSheet(benchmark::State& state)
{
    auto model = loadedSheet(state);
    if (!model) return;
    // An 800 x 600 target with depth, as a view of that size.
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    GLuint target = 0, buffers[2] = {0, 0};
    f->glGenFramebuffers(1, &target);
    f->glGenRenderbuffers(2, buffers);
    f->glBindFramebuffer(GL_FRAMEBUFFER, target);
    f->glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    f->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 800, 600);
    f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    f->glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    f->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 800, 600);
    f->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSide, 0, kSide, -kSide, kSide);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    Palette palette;
    ConfigData config = ConfigData::defaults();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        model->draw(&palette, false, &config);
        glFinish();
    }
    f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    f->glDeleteRenderbuffers(2, buffers);
    f->glDeleteFramebuffers(1, &target);
}
BENCHMARK(BM_FrameOfTheSheet)->Unit(benchmark::kMillisecond);
