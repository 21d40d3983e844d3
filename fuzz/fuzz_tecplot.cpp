// The Tecplot reader, and the writer on what it read. What follows the input's first NUL
// byte is the companion solution file of the file before it.
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runReaderTarget(
        data, size, ".dat", [](ModelClass& model, const QString& output) { return model.saveDAT(output); }, "input_data.dat");
    return 0;
}
