// The text of the Model Info box.
#include "view/gl_widget.h"

#include "model/model_class.h"
#include "model/model_statistics.h"

namespace {
QString figure(float value) { return QString::number(value, 'g', 6); }
}  // namespace

// The title is filled in even when there is no model to describe, so the caller can use it in both
// cases.
QString GLWidget::getModelInfo(QString& title)
{
    ModelClass* model = modelList.active();
    title = tr("Model: %1").arg(model ? model->getTitle() : QString());
    // The scene at index 0 does not count as a model here.
    if (modelList.count() < 2 || modelList.activeIndex() == 0 || !model) return tr("There is no selected model.");

    const ModelStatistics s = modelStatistics(*model);
    QString text = tr("File info:") + '\n' + tr("Count of zones = %1").arg(s.zones);
    // Each row brings its own leading line break, so the text never ends in a stray one.
    const auto row = [&text](const QString& line) { text += '\n' + line; };
    // Rows for a zero count are left out.
    const auto count = [&row](const QString& format, long long value) {
        if (value > 0) row(format.arg(value));
    };
    count(tr("Count of points = %1"), s.points);
    // The kind value doubles as the number of corners: n = 3 indexes the count and is printed as
    // the N in N-gons.
    for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n)
        if (s.cellsOfKind[n] > 0) row(tr("Count of %1 -gons = %2").arg(n).arg(s.cellsOfKind[n]));
    count(tr("Count of tetrahedrons = %1"), s.cellsOfKind[KIND_TETRAHEDRON]);
    count(tr("Count of pyramids = %1"), s.cellsOfKind[KIND_PYRAMID]);
    count(tr("Count of prisms = %1"), s.cellsOfKind[KIND_PRISM]);
    count(tr("Count of hexahedrons = %1"), s.cellsOfKind[KIND_HEXAHEDRON]);
    // Without a zone there is no row for functions.
    if (s.hasZone) count(tr("Count of functions = %1"), s.functions);

    // An empty row leaves a blank line between the two sections.
    row(QString());
    row(tr("Model info:"));
    // Values of -1 or less mean there is no figure to show; an area or volume of 0 is still
    // printed.
    if (s.minArea > -1.0f) row(tr("Min area of N-gon = %1").arg(figure(s.minArea)));
    if (s.maxArea > -1.0f) row(tr("Max area of N-gon = %1").arg(figure(s.maxArea)));
    if (s.minVolume > -1.0f) row(tr("Min volume of tetrahedron = %1").arg(figure(s.minVolume)));
    if (s.maxVolume > -1.0f) row(tr("Max volume of tetrahedron = %1").arg(figure(s.maxVolume)));
    if (s.hasEuler) row(tr("Euler characteristic = %1").arg(s.euler));
    if (s.hasLost) row(tr("Count of lost vertices = %1").arg(s.lost));
    row(tr("Count of outer vertices = %1").arg(s.outer));
    row(tr("Count of inner vertices = %1").arg(s.inner));
    row(tr("Count of boundary edges = %1").arg(s.boundaryEdges));
    row(tr("Count of boundary vertices = %1").arg(s.boundaryVertices));
    return text;
}
