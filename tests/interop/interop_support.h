#pragma once
// Running the third-party side of an interop test: a tool that is missing or fails skips
// the test, except in CI, where it fails it.
#include "file_test_support.h"

#include <QProcess>

#include <cstdlib>

class InteropTest : public FileTest {
protected:
    // Runs the program; on success its trimmed standard output goes to *output.
    bool runTool(const QString& program, const QStringList& arguments, QString* output)
    {
        QProcess tool;
        tool.start(program, arguments);
        const bool ran = tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit;
        if (ran && tool.exitCode() == 0) {
            *output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
            return true;
        }
        reportMissingTool(program + " " + arguments.join(' '), QString::fromUtf8(tool.readAllStandardError()).trimmed());
        return false;
    }
    // A peer script of tests/interop under Debian's own interpreter.
    bool runPython(const char* script, const QStringList& arguments, QString* output)
    {
        return runTool("/usr/bin/python3", QStringList{QStringLiteral(TALVEX_INTEROP_DIR "/") + script} + arguments, output);
    }

private:
    static void reportMissingTool(const QString& command, const QString& why)
    {
        if (std::getenv("CI")) FAIL() << command.toStdString() << " failed: " << why.toStdString();
        GTEST_SKIP() << command.toStdString() << " is not usable here: " << why.toStdString();
    }
};
