// The PLY reader, and the writer on what it read.
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runReaderTarget(data, size, ".ply", [](ModelClass& model, const QString& output) { return model.savePLY(output); });
    return 0;
}
