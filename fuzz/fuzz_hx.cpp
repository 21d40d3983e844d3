// The Amira script reader: the list of surfaces a script loads. The entries are not opened;
// following them belongs to the shell.
#include "files/script_entries.h"
#include "fuzz/reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)silenced;
    const QString script = targetFolder().filePath(QStringLiteral("input.hx"));
    if (!writeTargetFile(script, data, size)) return 0;
    ScriptEntries entries;
    ModelClass scratch;
    scratch.readHxLoadList(script, &entries);
    return 0;
}
