/*
 * Maps cell kinds to list texts and back through the same four stored names, so a volume kind's
 * text resolves only while those names still hold the translation that produced it.
 */
#include "panels/cell_kind_names.h"

QString CellKindNames::textOfKind(int kind) const
{
    switch (kind) {
    case KIND_PYRAMID: return pyramid;
    case KIND_PRISM: return prism;
    case KIND_TETRAHEDRON: return tetrahedron;
    case KIND_HEXAHEDRON: return hexahedron;
    default: return QString::number(kind);
    }
}

int CellKindNames::kindOfText(const QString& text) const
{
    if (text == pyramid) return KIND_PYRAMID;
    if (text == prism) return KIND_PRISM;
    if (text == tetrahedron) return KIND_TETRAHEDRON;
    if (text == hexahedron) return KIND_HEXAHEDRON;
    return text.toInt(nullptr, 10);
}
