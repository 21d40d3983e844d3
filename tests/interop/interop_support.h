#pragma once
// Runs a third-party tool's script under Debian's /usr/bin/python3 for the interop tests.
#include "file_test_support.h"

#include <QProcess>

#include <cstdlib>

class InteropTest : public FileTest {
protected:
    // The script's exit code and its output; -1 when it did not run to its end.
    static int runScript(const char* script, const QStringList& arguments, QString* output, QString* errors = nullptr)
    {
        QProcess peer;
        peer.start("/usr/bin/python3", QStringList{QString(TALVEX_INTEROP_DIR "/") + script} + arguments);
        if (!peer.waitForFinished(60000) || peer.exitStatus() != QProcess::NormalExit) return -1;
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

private:
    static void reportMissingPeer(const char* script, const QString& why)
    {
        if (std::getenv("CI")) FAIL() << script << " failed: " << why.toStdString();
        GTEST_SKIP() << script << " (its tool under /usr/bin/python3) is not usable here: " << why.toStdString();
    }
};
