/*
 * Moves the view's configuration between QSettings and the config member, and turns the stored
 * colour names into what is drawn. Loading fills config from two groups, derives the float
 * background and the palette from it, and refreshes the interface last; saving only reads config.
 * The background lives twice, as a name in config.colors and as four floats: the name is what gets
 * saved, and the floats are refreshed from it or set beside it.
 */
#include "view/gl_widget.h"

#include "geometry/color_helpers.h"
#include "model/model_class.h"
#include "view/dialogs.h"
#include "view/gl_context_guard.h"
#include "view/typed_number.h"

#include <QSettings>

namespace {
// Alpha is set after the conversion, so the background is opaque whatever the name holds.
void backgroundFromName(const QString& name, float out[4])
{
    colorFromHex(name, out);
    out[3] = 1.0f;
}

// The keys of groups "Config" and "Colors", each stored under its field's name; the
// reader and the writer both go through these tables.
struct IntKey {
    const char* key;
    int ConfigData::*field;
};
struct BoolKey {
    const char* key;
    bool ConfigData::*field;
};
struct NameKey {
    const char* key;
    QString ColorNames::*field;
};

// One word gives both the key and the member: CONFIG_KEY(join) becomes {"join",
// &ConfigData::join}. Renaming a field therefore renames its stored key, and a value saved under
// the old key is no longer found.
#define CONFIG_KEY(field) {#field, &ConfigData::field}
const IntKey kIntKeys[] = {
    CONFIG_KEY(pointThickness), CONFIG_KEY(selPointThickness), CONFIG_KEY(lineThickness),
    CONFIG_KEY(boundLineThickness), CONFIG_KEY(axisThickness), CONFIG_KEY(printingQuality),
    CONFIG_KEY(language), CONFIG_KEY(join), CONFIG_KEY(isoline_width),
};
const BoolKey kBoolKeys[] = {
    CONFIG_KEY(selActiveMat), CONFIG_KEY(selAllPoints), CONFIG_KEY(selVisiblePrims), CONFIG_KEY(saveColorAsMat),
    CONFIG_KEY(isBSPenable), CONFIG_KEY(visOnlyOneModel), CONFIG_KEY(drawAllPoints), CONFIG_KEY(shade_type),
    CONFIG_KEY(saveMatInOFF), CONFIG_KEY(scaleToScreen), CONFIG_KEY(autocenter), CONFIG_KEY(tmatrix),
    CONFIG_KEY(neighOnFly), CONFIG_KEY(loadAsCellFunc), CONFIG_KEY(onlyIntersectPlane), CONFIG_KEY(func_isolines),
    CONFIG_KEY(grayScaleTexture),
};
#undef CONFIG_KEY
#define COLOR_KEY(field) {#field, &ColorNames::field}
const NameKey kNameKeys[] = {
    COLOR_KEY(points), COLOR_KEY(edges), COLOR_KEY(background), COLOR_KEY(frontFaces),
    COLOR_KEY(backFaces), COLOR_KEY(boundaryEdges), COLOR_KEY(selection), COLOR_KEY(axis),
    COLOR_KEY(clipPlane), COLOR_KEY(selectionEdges), COLOR_KEY(pointCell), COLOR_KEY(isolines),
};
#undef COLOR_KEY
// Handled apart from the tables: the value is a float, and its text is range-checked on loading.
const char kIsolineKey[] = "isoline_V";
}  // namespace

void GLWidget::loadSettings(QSettings* settings)
{
    settings->sync();
    // A missing key falls back to these defaults, not to what config holds now.
    const ConfigData d = ConfigData::defaults();
    ConfigData& c = config;
    settings->beginGroup("Config");
    for (const IntKey& k : kIntKeys) c.*k.field = settings->value(k.key, d.*k.field).toInt();
    for (const BoolKey& k : kBoolKeys) c.*k.field = settings->value(k.key, d.*k.field).toBool();
    // A missing key gives 0.8; text that is no finite float gives 0.
    c.isoline_V = static_cast<float>(typedNumberOrZero(settings->value(kIsolineKey, 0.8).toString(), NumberForm::Float));
    settings->endGroup();

    settings->beginGroup("Colors");
    ColorNames& n = c.colors;
    for (const NameKey& k : kNameKeys) n.*k.field = settings->value(k.key, d.colors.*k.field).toString();
    settings->endGroup();

    backgroundFromName(n.background, background);
    palette.isolineV = c.isoline_V;
    if (c.grayScaleTexture) {
        palette.build(c.isoline_V, c.grayScaleTexture);
        GLContextGuard guard(this);
        // The texture needs a current context; without one this step is passed over, though the
        // palette is already built.
        if (guard.isCurrent()) palette.createTexture();
    }
    updateInterface();
}

void GLWidget::saveSettings(QSettings* settings) const
{
    settings->beginGroup("Config");
    for (const IntKey& k : kIntKeys) settings->setValue(k.key, config.*k.field);
    for (const BoolKey& k : kBoolKeys) settings->setValue(k.key, config.*k.field);
    settings->setValue(kIsolineKey, config.isoline_V);
    settings->endGroup();
    settings->beginGroup("Colors");
    for (const NameKey& k : kNameKeys) settings->setValue(k.key, config.colors.*k.field);
    settings->endGroup();
}

void GLWidget::applyColors()
{
    backgroundFromName(config.colors.background, background);
    applyColorsToModels();
}

void GLWidget::applyColorsToModels()
{
    for (int i = 1; i < modelList.count(); ++i) modelList.at(i)->setColors(&config.colors);
    // The object tree's swatches show the colours just applied.
    emit modelList.updateList();
}

void GLWidget::changeBackgroundColor()
{
    const QColor chosen = dialogs().getColor(QColor(config.colors.background), this);
    // An invalid colour leaves both the name and the floats as they were.
    if (!chosen.isValid()) return;
    config.colors.background = chosen.name();
    // Channels run from 0 to 255, so 51 becomes 0.2.
    background[0] = chosen.red() / 255.0f;
    background[1] = chosen.green() / 255.0f;
    background[2] = chosen.blue() / 255.0f;
    background[3] = 1.0f;
}
