// The parts of loading a large surface into the view and of drawing one frame of it:
// reading the file, preparing the model's data, building its view arrays and display
// lists, and replaying them. The surface is a sheet of about a million triangles, written
// once as an OFF file and as a binary STL file.
#include "files/open_and_prepare.h"
#include "frame_target.h"
#include "geometry/config_data.h"
#include "geometry/mesh_class.h"
#include "geometry/palette.h"
#include "geometry/transform_matrix.h"
#include "gl_context.h"
#include "model/model_class.h"
#include "sheet_files.h"

#include <benchmark/benchmark.h>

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
        // As after a load: nothing of the view is built yet.
        for (MeshClass* zone : model->meshes) {
            zone->viewInputsChanged();
            zone->allViewArraysChanged();
        }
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

namespace {
// The view's lighting with its one light that is on at start, "Front", set as a frame
// sets it: under the identity model-view matrix.
void frontLight()
{
    glEnable(GL_LIGHTING);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glEnable(GL_NORMALIZE);
    const float position[4] = {0, 0, 1, 0}, ambient[4] = {0.3f, 0.3f, 0.3f, 1}, diffuse[4] = {0.5f, 0.5f, 0.5f, 1};
    const float specular[4] = {0.1f, 0.1f, 0.1f, 1};
    glLoadIdentity();
    glEnable(GL_LIGHT1);
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, specular);
}

// The turn that one mouse move of a left-button drag gives the model.
void dragTurn(ModelClass& model)
{
    model.addXRotation(0.01f);
    model.addYRotation(0.02f);
}

// Frames as the view draws them: clear, the lights, then the model replays its display
// lists; with turning, the model turns before each, as in a drag.
void sheetFrames(benchmark::State& state, bool turning)
{
    auto model = loadedSheet(state);
    if (!model) return;
    FrameTarget target;
    Palette palette;
    ConfigData config = ConfigData::defaults();
    for (auto _ : state) {
        if (turning) dragTurn(*model);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frontLight();
        model->draw(&palette, false, &config);
        glFinish();
    }
}
}  // namespace

static void BM_FrameOfTheSheet(benchmark::State& state) { sheetFrames(state, false); }
BENCHMARK(BM_FrameOfTheSheet)->Unit(benchmark::kMillisecond);

// One step of a drag: the model turns and the frame is drawn once.
static void BM_DragStepOfTheSheet(benchmark::State& state) { sheetFrames(state, true); }
BENCHMARK(BM_DragStepOfTheSheet)->Unit(benchmark::kMillisecond);

// Its floor: the same turn, triangles, lights and material, drawn by one glDrawArrays of
// the zone's float positions and normals, without lists.
static void BM_DragStepFloor(benchmark::State& state)
{
    auto model = loadedSheet(state);
    if (!model) return;
    const MeshClass* zone = model->meshes.value(0);
    FrameTarget target;
    for (auto _ : state) {
        dragTurn(*model);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frontLight();
        glLoadMatrixf(model->transform->matrix);
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 2.0f);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, zone->frontColor);
        glDepthFunc(GL_LESS);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, zone->viewTriangles);
        glNormalPointer(GL_FLOAT, 0, zone->viewNormals);
        glDrawArrays(GL_TRIANGLES, 0, zone->nViewVertices);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
    }
}
BENCHMARK(BM_DragStepFloor)->Unit(benchmark::kMillisecond);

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
