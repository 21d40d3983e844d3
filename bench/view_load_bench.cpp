// The parts of loading a large surface into the view and of drawing one frame of it:
// reading the file, preparing the model's data, building its view arrays and display
// lists, and replaying them. The surface is a sheet of about a million triangles, written
// once as an OFF file and as a binary STL file.
#include "files/open_and_prepare.h"
#include "geometry/config_data.h"
#include "geometry/mesh_class.h"
#include "geometry/palette.h"
#include "gl_context.h"
#include "model/model_class.h"
#include "sheet_files.h"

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
std::unique_ptr<ModelClass> loadedSheet(benchmark::State& state, const QString& path = sheetFiles().off)
{
    if (!makeContextCurrent()) {
        state.SkipWithError("no GL context");
        return nullptr;
    }
    auto model = std::make_unique<ModelClass>();
    ConfigData config = ConfigData::defaults();
    OpenSteps steps;
    steps.listBase = 1;
    steps.viewEdges = 0;
    steps.viewPoints = false;
    steps.buildView = false;  // after the colours, as the view builds them
    if (openAndPrepare(*model, path, &config, steps) != 0) {
        state.SkipWithError("the sheet could not be read");
        return nullptr;
    }
    const ColorNames names = ColorNames::defaults();
    model->setColors(&names);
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

// "Get full clone of active model" on the binary STL sheet, up to its first frame: the
// clone, its colours, view refresh and display lists as the view adds it, and one draw.
static void BM_CloneToFirstFrame(benchmark::State& state)
{
    auto model = loadedSheet(state, sheetFiles().stl);
    if (!model) return;
    Palette palette;
    ConfigData config = ConfigData::defaults();
    const ColorNames names = ColorNames::defaults();
    const unsigned int base = 1 + 5 * static_cast<unsigned int>(model->meshes.size() + model->grids.size());
    for (auto _ : state) {
        std::unique_ptr<ModelClass> clone(model->cloneModel(base));
        clone->setColors(&names);
        clone->updateView();
        clone->draw(&palette, false, &config);
        glFinish();
        state.PauseTiming();
        clone.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneToFirstFrame)->Unit(benchmark::kMillisecond);
