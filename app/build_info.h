#pragma once
// What the build knows about itself, for the About box and the window titles.
#include <QString>

struct BuildInfo {
    QString buildNumber;
    QString buildTime;
    QString commitId;
    QString commitTime;
    QString compileTime;
    QString compileDate;
};

BuildInfo buildInfo();

// The program's version, as the build's project version has it.
QString programVersion();

// Build time and commit, written anew at every build into a source of the program alone,
// so that a new stamp relinks the program and nothing else. The program hands it over at
// start; without it (the tests) the three texts are empty.
struct BuildStamp {
    const char* buildTime;
    const char* commitId;
    const char* commitTime;
};
BuildStamp programBuildStamp();  // defined in the generated source
void setBuildStamp(const BuildStamp& stamp);
