#pragma once
// The one road from a file name to a model ready to draw, for the view and for every tool
// and test that wants a file read as the view reads it.
#include <QString>

#include <functional>

struct ConfigData;
class ModelClass;

struct OpenSteps {
    enum Step {
        Opened,     // the file was read, whatever the result
        Preparing,  // the file was read well; the zones are about to be prepared
    };
    int viewEdges = 2;     // 0 none, 1 contour, 2 surface edges
    bool viewPoints = true;
    int listBase = 0;      // the first display-list number of the model's zones
    bool buildView = true; // rebuild the view arrays at the end; false when the caller does
    std::function<void(Step)> reached;
};

// Copies the model's draw switches from config (or the defaults), opens the file, and on
// success sets the edge and point display and the list base, prepares the data and marks
// the colours stale. Returns 0 or the first failure's code; on a failure the model is not
// fit to draw and the caller drops it. Nothing here needs GL when listBase is 0 and the
// caller draws nothing.
int openAndPrepare(ModelClass& model, const QString& fileName, ConfigData* config = nullptr,
                   const OpenSteps& steps = {});
