#pragma once
// The third-party side of the interop tests: peer scripts under Debian's /usr/bin/python3
// (meshio, VTK) and gmsh. A tool that does not run skips the test here and fails it in CI,
// where the setup step has installed it.
#include "file_test_support.h"

#include <QProcess>

#include <cstdlib>

class InteropTest : public FileTest {
protected:
    // The script's exit code and its output; -1 when it did not run to its end.
    static int runScript(const char* script, const QStringList& arguments, QString* output, QString* errors = nullptr)
    {
        return runProgram("/usr/bin/python3", QStringList{QString(TALVEX_INTEROP_DIR "/") + script} + arguments, output, errors);
    }

    // Runs a script that must succeed; skips the test (fails it in CI) when the tool is missing.
    bool runPeer(const char* script, const QStringList& arguments, QString* output)
    {
        QString errors;
        if (runScript(script, arguments, output, &errors) == 0) return true;
        reportMissingTool(script, errors);
        return false;
    }
    bool runMeshio(const QStringList& arguments, QString* output) { return runPeer("meshio_peer.py", arguments, output); }
    bool runGmsh(const QStringList& arguments)
    {
        QString output, errors;
        if (runProgram("gmsh", arguments, &output, &errors) == 0) return true;
        reportMissingTool("gmsh", errors);
        return false;
    }

private:
    static int runProgram(const QString& program, const QStringList& arguments, QString* output, QString* errors)
    {
        QProcess tool;
        tool.start(program, arguments);
        if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit) {
            if (errors) *errors = tool.errorString();
            return -1;
        }
        if (output) *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        if (errors) *errors = QString::fromUtf8(tool.readAllStandardError()).trimmed();
        return tool.exitCode();
    }
    static void reportMissingTool(const char* tool, const QString& why)
    {
        if (std::getenv("CI")) FAIL() << tool << " failed: " << why.toStdString();
        GTEST_SKIP() << tool << " is not usable here: " << why.toStdString();
    }
};
