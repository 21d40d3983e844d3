#pragma once
// What the build knows about itself, for the About box.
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
