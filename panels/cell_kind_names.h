#pragma once
// The texts by which the panels list cell kinds: a polygon by its vertex count, a volume
// kind by its name, translated in the panel's own context.
#include "geometry/zone_vocabulary.h"

#include <QString>
#include <QStringList>

struct CellKindNames {
    QString pyramid;
    QString prism;
    QString hexahedron;
    QString tetrahedron;

    QString textOfKind(int kind) const;
    // A volume kind by its name, else the text as a base-10 number (0 when it is none).
    int kindOfText(const QString& text) const;
    // The texts of the kinds whose count is not 0: polygons of 3 to 99 vertices ascending,
    // then the pyramid, prism, tetrahedron and hexahedron.
    template <class Count>
    QStringList listedTexts(const Count* counts) const
    {
        QStringList texts;
        for (int kind = KIND_TRIANGLE; kind <= KIND_MAX_POLYGON; ++kind)
            if (counts[kind] != 0) texts.append(textOfKind(kind));
        for (int kind : {KIND_PYRAMID, KIND_PRISM, KIND_TETRAHEDRON, KIND_HEXAHEDRON})
            if (counts[kind] != 0) texts.append(textOfKind(kind));
        return texts;
    }
};
