#pragma once
// The third-party side of the interop tests: meshio through its peer script under Debian's
// /usr/bin/python3, and gmsh. A tool that does not run skips the test here and fails it in
// CI, where the setup step has installed it.
#include "file_test_support.h"

#include <QProcess>

#include <cstdlib>

class InteropTest : public FileTest {
protected:
    // The meshio peer script with its arguments; its output trimmed.
    bool runMeshio(const QStringList& arguments, QString* output)
    {
        return runTool("/usr/bin/python3", QStringList{TALVEX_INTEROP_DIR "/meshio_peer.py"} + arguments, output);
    }
    bool runGmsh(const QStringList& arguments) { return runTool("gmsh", arguments, nullptr); }

private:
    bool runTool(const QString& program, const QStringList& arguments, QString* output)
    {
        QProcess tool;
        tool.start(program, arguments);
        const bool ran = tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit;
        if (ran && tool.exitCode() == 0) {
            if (output) *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
            return true;
        }
        reportMissingTool(program + ": " + QString::fromUtf8(tool.readAllStandardError()).trimmed() + " " + tool.errorString());
        return false;
    }
    static void reportMissingTool(const QString& why)
    {
        if (std::getenv("CI")) FAIL() << "interop tool failed: " << why.toStdString();
        GTEST_SKIP() << "interop tool not usable here: " << why.toStdString();
    }
};
