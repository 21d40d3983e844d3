// The MESH reader with its ".bb" (the input after its first NUL byte), and the writer on
// what it read.
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runReaderTarget(data, size, ".mesh", [](ModelClass& model, const QString& output) { return model.saveMESH(output, true); },
                    ".bb");
    return 0;
}
