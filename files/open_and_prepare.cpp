/*
 * Runs the opening steps in a fixed order and stops at the first nonzero code. The draw switches
 * and the file reader work on the same config, the display settings and list base are in place
 * before prepareData, and the optional view rebuild comes last.
 */
#include "files/open_and_prepare.h"

#include "geometry/config_data.h"
#include "model/model_class.h"

int openAndPrepare(ModelClass& model, const QString& fileName, ConfigData* config, const OpenSteps& steps)
{
    ConfigData defaults;
    ConfigData& used = config ? *config : defaults;
    const auto reached = [&](OpenSteps::Step step) {
        if (steps.reached) steps.reached(step);
    };
    model.takeDrawSwitches(used);
    const int opened = model.openModelFile(fileName, &used);
    reached(OpenSteps::Opened);
    if (opened != 0) return opened;
    model.setViewEdges(steps.viewEdges);
    model.setViewPoints(steps.viewPoints);
    reached(OpenSteps::Preparing);
    model.setListBase(static_cast<unsigned int>(steps.listBase));
    // A failure leaves here before needUpdate is set and before updateView runs.
    if (const int prepared = model.prepareData()) return prepared;
    model.needUpdate = 1;
    if (steps.buildView) model.updateView();
    return 0;
}
