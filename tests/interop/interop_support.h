#pragma once
// Runs a third-party tool for the interop tests: a script under Debian's /usr/bin/python3, or
// a program such as gmsh.
#include "file_test_support.h"

#include <QProcess>

#include <cstdlib>

class InteropTest : public FileTest {
protected:
    // The script's exit code and its output; -1 when it did not run to its end.
    static int runScript(const char* script, const QStringList& arguments, QString* output, QString* errors = nullptr)
    {
        return run("/usr/bin/python3", QStringList{QString(TALVEX_INTEROP_DIR "/") + script} + arguments, output, errors);
    }

    // The program's exit code and its output; -1 when it did not run to its end.
    static int run(const QString& program, const QStringList& arguments, QString* output, QString* errors = nullptr)
    {
        QProcess peer;
        peer.start(program, arguments);
        if (!peer.waitForFinished(120000) || peer.exitStatus() != QProcess::NormalExit) return -1;
        *output = QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
        if (errors) *errors = QString::fromUtf8(peer.readAllStandardError()).trimmed();
        return peer.exitCode();
    }

    // Runs a script that must succeed; skips the test (fails it in CI) when the tool is missing.
    bool runPeer(const char* script, const QStringList& arguments, QString* output)
    {
        QString errors;
        if (runScript(script, arguments, output, &errors) == 0) return true;
        reportMissingPeer(script, errors);
        return false;
    }

    // Runs a program that must succeed, as runPeer runs a script.
    bool runProgram(const QString& program, const QStringList& arguments, QString* output)
    {
        QString errors;
        if (run(program, arguments, output, &errors) == 0) return true;
        reportMissingPeer(program.toUtf8().constData(), errors);
        return false;
    }

private:
    static void reportMissingPeer(const char* script, const QString& why)
    {
        if (std::getenv("CI")) FAIL() << script << " failed: " << why.toStdString();
        GTEST_SKIP() << script << " (its tool under /usr/bin/python3) is not usable here: " << why.toStdString();
    }
};
