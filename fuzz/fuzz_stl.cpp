// The STL reader of both forms, and both writers on what it read: the text file is read
// back here, the binary one by the harness.
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runReaderTarget(data, size, ".stl", [](ModelClass& model, const QString& output) {
        if (model.saveTextSTL(output) == 0) {
            ModelClass text;
            openAndPrepare(text, output);
        }
        return model.saveBinarySTL(output);
    });
    return 0;
}
