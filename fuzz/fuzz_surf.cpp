// The Amira surface reader, with its naming. Surfaces have no writer of their own: what
// was read goes out as binary STL and is read back here.
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    runReaderTarget(data, size, ".surf", [](ModelClass& model, const QString& output) {
        const QString stl = output + QStringLiteral(".stl");
        if (model.saveBinarySTL(stl) == 0) {
            ModelClass again;
            openAndPrepare(again, stl);
        }
        return 1;  // nothing of the format's own to read again
    });
    return 0;
}
