// The StarCD reader on a pair (the input split at its first NUL into the .vrt and the .cel
// file), and the writer on what it read.
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runPairTarget(data, size, ".vrt", "input.cel", [](ModelClass& model, const QString& output) { return model.saveStarCD(output); });
    return 0;
}
