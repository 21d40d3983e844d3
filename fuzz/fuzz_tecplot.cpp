// The Tecplot reader, and the writer on what it read. What follows the input's first NUL
// byte is the companion solution file of the file before it.
#include "files/memory_budget.h"
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Zeroed functions take no room in the input: keep them small enough to stay fast.
    derivedArrayBudget() = 16 << 20;
    runPairTarget(data, size, ".dat", "input_data.dat",
                  [](ModelClass& model, const QString& output) { return model.saveDAT(output); });
    return 0;
}
