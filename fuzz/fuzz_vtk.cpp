// The legacy VTK reader, and the writer on what it read. The first byte picks the
// switch that turns cell values into functions (odd) or materials (even).
#include "files/memory_budget.h"
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // Generated grids take no room in the input: keep them small enough to stay fast.
    derivedArrayBudget() = 4 << 20;
    ConfigData config;
    config.loadAsCellFunc = data[0] & 1;
    runReaderTarget(
        data + 1, size - 1, ".vtk", [](ModelClass& model, const QString& output) { return model.saveVTK(output); }, &config);
    return 0;
}
