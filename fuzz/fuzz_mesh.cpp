// The MESH reader, and the writer on what it read. What follows the input's first NUL byte
// is the ".bb" value file of the file before it.
#include "files/writer_conventions.h"
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runPairTarget(data, size, ".mesh", "input.bb", [](ModelClass& model, const QString& output) {
        // The writer leaves an older value file alone when it writes none.
        QFile::remove(outputFileName(output, ".bb"));
        return model.saveMESH(output, true);
    });
    return 0;
}
