#include "view/gl_widget.h"

#include "geometry/color_helpers.h"
#include "model/model_class.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"

#include <QSettings>

namespace {
void backgroundFromName(const QString& name, float out[4])
{
    colorFromHex(name, out);
    out[3] = 1.0f;
}
}  // namespace

void GLWidget::loadSettings(QSettings* settings)
{
    settings->sync();
    const ConfigData d = ConfigData::defaults();
    ConfigData& c = config;
    settings->beginGroup("Config");
    auto readInt = [&](const char* key, int def) { return settings->value(key, def).toInt(); };
    auto readBool = [&](const char* key, bool def) { return settings->value(key, def).toBool(); };
    c.pointThickness = readInt("pointThickness", d.pointThickness);
    c.selPointThickness = readInt("selPointThickness", d.selPointThickness);
    c.lineThickness = readInt("lineThickness", d.lineThickness);
    c.boundLineThickness = readInt("boundLineThickness", d.boundLineThickness);
    c.axisThickness = readInt("axisThickness", d.axisThickness);
    c.printingQuality = readInt("printingQuality", d.printingQuality);
    c.selActiveMat = readBool("selActiveMat", d.selActiveMat);
    c.selAllPoints = readBool("selAllPoints", d.selAllPoints);
    c.selVisiblePrims = readBool("selVisiblePrims", d.selVisiblePrims);
    c.saveColorAsMat = readBool("saveColorAsMat", d.saveColorAsMat);
    c.isBSPenable = readBool("isBSPenable", d.isBSPenable);
    c.visOnlyOneModel = readBool("visOnlyOneModel", d.visOnlyOneModel);
    c.drawAllPoints = readBool("drawAllPoints", d.drawAllPoints);
    c.shade_type = readBool("shade_type", d.shade_type);
    c.saveMatInOFF = readBool("saveMatInOFF", d.saveMatInOFF);
    c.scaleToScreen = readBool("scaleToScreen", d.scaleToScreen);
    c.language = readInt("language", d.language);
    c.autocenter = readBool("autocenter", d.autocenter);
    c.tmatrix = readBool("tmatrix", d.tmatrix);
    c.neighOnFly = readBool("neighOnFly", d.neighOnFly);
    c.loadAsCellFunc = readBool("loadAsCellFunc", d.loadAsCellFunc);
    c.onlyIntersectPlane = readBool("onlyIntersectPlane", d.onlyIntersectPlane);
    c.join = readInt("join", d.join);
    c.func_isolines = readBool("func_isolines", d.func_isolines);
    c.isoline_V = settings->value("isoline_V", 0.8).toFloat();
    c.isoline_width = readInt("isoline_width", d.isoline_width);
    c.grayScaleTexture = readBool("grayScaleTexture", d.grayScaleTexture);
    settings->endGroup();

    settings->beginGroup("Colors");
    ColorNames& n = c.colors;
    const ColorNames& dn = d.colors;
    auto readName = [&](const char* key, const QString& def) { return settings->value(key, def).toString(); };
    n.points = readName("points", dn.points);
    n.edges = readName("edges", dn.edges);
    n.background = readName("background", dn.background);
    n.frontFaces = readName("frontFaces", dn.frontFaces);
    n.backFaces = readName("backFaces", dn.backFaces);
    n.boundaryEdges = readName("boundaryEdges", dn.boundaryEdges);
    n.selection = readName("selection", dn.selection);
    n.axis = readName("axis", dn.axis);
    n.clipPlane = readName("clipPlane", dn.clipPlane);
    n.selectionEdges = readName("selectionEdges", dn.selectionEdges);
    n.pointCell = readName("pointCell", dn.pointCell);
    n.isolines = readName("isolines", dn.isolines);
    settings->endGroup();

    backgroundFromName(n.background, background);
    palette.isolineV = c.isoline_V;
    if (c.grayScaleTexture) {
        palette.build(c.isoline_V, c.grayScaleTexture);
        GLContextGuard guard(this);
        if (guard.isCurrent()) palette.createTexture();
    }
    updateInterface();
}

void GLWidget::applyColors()
{
    backgroundFromName(config.colors.background, background);
    applyColorsToModels();
}

void GLWidget::applyColorsToModels()
{
    for (int i = 1; i < modelList.count(); ++i) modelList.at(i)->setColors(&config.colors);
}

void GLWidget::changeBackgroundColor()
{
    const QColor chosen = dialogs().getColor(QColor(config.colors.background), this);
    if (!chosen.isValid()) return;
    config.colors.background = chosen.name();
    background[0] = chosen.red() / 255.0f;
    background[1] = chosen.green() / 255.0f;
    background[2] = chosen.blue() / 255.0f;
    background[3] = 1.0f;
}
