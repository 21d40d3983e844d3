/*
 * Keeps the data every zone shares: it sets up, measures, copies and releases the arrays, and
 * holds the colours used to draw them. The arrays are plain owned pointers, so init only
 * overwrites them, while free gives them back and leaves most counts standing; a zone that is to
 * be filled again needs free first and init after it. computeSize derives box, centroid, radius
 * and function ranges from the vertices, and the two copy methods carry these results over without
 * measuring again. The selection arrays have a life of their own: they are kept between rebuilds
 * when their capacity suits, and clones do not receive them.
 */
#include "geometry/basic_class.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/config_data.h"
#include "geometry/guarded_call.h"
#include "geometry/parallel_parts.h"

#include <GL/gl.h>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

namespace {
void setRgba(float c[4], float r, float g, float b, float a)
{
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
}

void copy3(float* dst, const float* src)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}
}  // namespace

// init runs first because the members hold garbage until then. What is set after it (colours,
// listBase, bufferFills) is left alone by init, so a zone emptied and initialised again keeps its
// colours and its list numbers.
BasicClass::BasicClass()
{
    BasicClass::init();
    setRgba(pointsColor, 0.125f, 0.125f, 0.125f, 1.0f);
    setRgba(edgesColor, 0.125f, 0.125f, 0.125f, 1.0f);
    setRgba(frontColor, 0.125f, 0.125f, 0.75f, 1.0f);
    setRgba(backColor, 0.125f, 0.75f, 0.125f, 1.0f);
    setRgba(hiddenColor, 1.0f, 1.0f, 1.0f, 1.0f);
    setRgba(uniformColor, 0.0f, 0.0f, 0.0f, 1.0f);
    setRgba(boundaryColor, 1.0f, 0.0f, 0.0f, 1.0f);
    setRgba(selectionColor, 1.0f, 0.0f, 0.0f, 1.0f);
    setRgba(isolinesColor, 1.0f, 1.0f, 1.0f, 1.0f);
    colorRGB[0] = colorRGB[1] = colorRGB[2] = -1;
    listBase = 0;
    for (int& fills : bufferFills) fills = 0;
    forgetDrawnArrays();
    lineColoursFilled = false;
    faceColouring = FACE_PLAIN;
}

// The derived part is already gone when this runs, so a derived class has to release its own
// arrays in its own destructor.
BasicClass::~BasicClass() { BasicClass::free(); }

// Pointers are overwritten here, not deleted: called on a zone that still owns arrays, it would
// leak them.
void BasicClass::init()
{
    name = QString();
    radius = 0.0f;
    size = 0.0f;
    for (int a = 0; a < 3; ++a) bboxMin[a] = bboxMax[a] = halfExtents[a] = centroid[a] = 0.0f;
    nVertices = 0;
    nVertexFuncs = 0;
    nCellFuncs = 0;
    colorComponents = 0;
    nLinePoints = 0;
    nBorderEdges = 0;
    nViewVertices = 0;
    nSelVertices = 0;
    nColorLinePoints = 0;
    nPoints = 0;
    xyz = nullptr;
    vertexFuncs = nullptr;
    vertexFuncFlags = nullptr;
    vertexColors = nullptr;
    vertexFuncMin = vertexFuncMax = nullptr;
    cellFuncMin = cellFuncMax = nullptr;
    linePoints = nullptr;
    borderEdges = nullptr;
    viewTriangles = nullptr;
    viewNormals = nullptr;
    selTriangles = nullptr;
    selNormals = nullptr;
    selCapacity = 0;
    texCoords = nullptr;
    vertexRGBA = nullptr;
    colorLinePoints = nullptr;
    colorLineRGBA = nullptr;
    pointsXYZ = nullptr;
    pointsIndex = nullptr;
    massSelect = 0;
    zoneNumber = 0;
    viewSettings = ViewSettings();
    // One bit for each buffer set: with seven sets this is 127, so all of them count as changed.
    staleBuffers = (1u << BUFFER_COUNT) - 1;
    listedKinds = 0;
}

// Each pointer is null after its release, so a second call does no harm. Apart from the
// selection's, the counts keep their old values and no longer describe any array until init resets
// them.
void BasicClass::free()
{
    // Done before the first release, so that the draw holds no address of an array that is about
    // to go.
    forgetDrawnArrays();
    releaseArray(xyz);
    releaseArray(vertexColors);
    if (vertexFuncs) {
        // Each function is an allocation of its own and must go before the table that points to
        // it. nVertexFuncs must still be the length the table was made with.
        for (int f = 0; f < nVertexFuncs; ++f) releaseArray(vertexFuncs[f]);
        releaseArray(vertexFuncs);
    }
    releaseArray(vertexFuncFlags);
    releaseArray(borderEdges);
    releaseArray(vertexFuncMin);
    releaseArray(vertexFuncMax);
    releaseArray(cellFuncMin);
    releaseArray(cellFuncMax);
    releaseArray(linePoints);
    releaseArray(viewTriangles);
    releaseArray(viewNormals);
    releaseArray(texCoords);
    releaseArray(vertexRGBA);
    releaseArray(pointsXYZ);
    releaseArray(pointsIndex);
    releaseSelectionArrays();
    releaseArray(colorLinePoints);
    releaseArray(colorLineRGBA);
}

int BasicClass::computeSize()
{
    return guardedCall("computeSize", [&] {
        if (nVertices <= 0 || !xyz) return 0;  // nothing to measure: box, centroid and size stay 0
        // The first vertex seeds the box. Starting from 0 would pull the origin into the box of a
        // model that lies away from it.
        for (int a = 0; a < 3; ++a) bboxMin[a] = bboxMax[a] = static_cast<float>(xyz[a]);
        // The box and the radius in pieces on several threads (a largest or smallest value
        // does not depend on the order); the sums in one pass, in order.
        constexpr long long kPiece = 1 << 16;
        // Rounds up so that a partial last piece gets a slot: 70000 vertices make 2 pieces, of
        // 65536 and 4464.
        const long long pieces = (nVertices + kPiece - 1) / kPiece;
        std::vector<std::array<float, 6>> boxes(static_cast<size_t>(pieces));
        runRanges(nVertices, kPiece, [&](long long v0, long long v1) {
            std::array<float, 6> box;
            for (int a = 0; a < 3; ++a) box[a] = box[3 + a] = bboxMin[a];
            for (long long v = v0; v < v1; ++v)
                for (int a = 0; a < 3; ++a) {
                    const float c = static_cast<float>(xyz[3 * v + a]);
                    if (c > box[3 + a]) box[3 + a] = c;
                    if (c < box[a]) box[a] = c;
                }
            // Each piece writes only its own slot, so the threads need no lock; a piece starting
            // at vertex 65536 fills slot 1. This relies on ranges that begin at multiples of
            // kPiece.
            boxes[v0 / kPiece] = box;
        });
        for (const auto& box : boxes)
            for (int a = 0; a < 3; ++a) {
                if (box[3 + a] > bboxMax[a]) bboxMax[a] = box[3 + a];
                if (box[a] < bboxMin[a]) bboxMin[a] = box[a];
            }
        // Float addition rounds at each step, so sums taken in pieces could give a centroid that
        // differs in its last digits.
        float sum[3] = {0.0f, 0.0f, 0.0f};
        for (int v = 0; v < nVertices; ++v)
            for (int a = 0; a < 3; ++a) sum[a] += static_cast<float>(xyz[3 * v + a]);
        for (int a = 0; a < 3; ++a) {
            halfExtents[a] = (bboxMax[a] - bboxMin[a]) * 0.5f;
            centroid[a] = sum[a] / nVertices;
        }
        // A second pass over the vertices, since distances need the finished centroid. Squares are
        // compared and a single root is taken at the end.
        std::vector<float> largestOf(static_cast<size_t>(pieces), 0.0f);
        runRanges(nVertices, kPiece, [&](long long v0, long long v1) {
            float largest = 0.0f;
            for (long long v = v0; v < v1; ++v) {
                float d2 = 0.0f;
                for (int a = 0; a < 3; ++a) {
                    const float d = static_cast<float>(xyz[3 * v + a]) - centroid[a];
                    d2 += d * d;
                }
                if (d2 > largest) largest = d2;
            }
            largestOf[v0 / kPiece] = largest;
        });
        float largest = 0.0f;
        for (float l : largestOf)
            if (l > largest) largest = l;
        radius = std::sqrt(largest);

        if (vertexFuncs) {
            // Released before the new allocation, which also leaves null pointers, not stale ones,
            // if that allocation throws.
            releaseArray(vertexFuncMin);
            releaseArray(vertexFuncMax);
            vertexFuncMin = allocArray<float>(nVertexFuncs);
            vertexFuncMax = allocArray<float>(nVertexFuncs);
            for (int f = 0; f < nVertexFuncs; ++f) {
                const double* values = vertexFuncs[f];
                // A function without values keeps the range 0 to 0 that allocArray's zeroing gave
                // it.
                if (!values) continue;
                float mn = static_cast<float>(values[0]);
                float mx = mn;
                for (int v = 1; v < nVertices; ++v) {
                    const float x = static_cast<float>(values[v]);
                    if (x < mn) mn = x;
                    if (x > mx) mx = x;
                }
                vertexFuncMin[f] = mn;
                vertexFuncMax[f] = mx;
            }
        }

        // Size is the distance of the box centre from the origin plus the full diagonal. A box
        // from (0, 0, 0) to (2, 2, 1) has its centre at distance 1.5 and a diagonal of 3, so size
        // is 4.5; the whole box lies within that distance of the origin.
        float c2 = 0.0f;
        float d2 = 0.0f;
        for (int a = 0; a < 3; ++a) {
            const float c = (bboxMin[a] + bboxMax[a]) * 0.5f;
            const float d = bboxMax[a] - bboxMin[a];
            c2 += c * c;
            d2 += d * d;
        }
        size = std::sqrt(c2) + std::sqrt(d2);
        return 0;
    });
}

// The target must be another zone: its ranges are released before the source's are copied.
void BasicClass::copyPropertiesTo(BasicClass* dst) const
{
    // The two tables are matched by position, so a new colour has to take the same place in both,
    // and the 9 has to grow with them.
    const float* src[9] = {pointsColor, edgesColor, frontColor, backColor, hiddenColor,
                           uniformColor, boundaryColor, selectionColor, isolinesColor};
    float* out[9] = {dst->pointsColor, dst->edgesColor, dst->frontColor, dst->backColor, dst->hiddenColor,
                     dst->uniformColor, dst->boundaryColor, dst->selectionColor, dst->isolinesColor};
    for (int c = 0; c < 9; ++c)
        for (int k = 0; k < 4; ++k) out[c][k] = src[c][k];
    copy3(dst->bboxMin, bboxMin);
    copy3(dst->bboxMax, bboxMax);
    copy3(dst->halfExtents, halfExtents);
    copy3(dst->centroid, centroid);
    dst->radius = radius;
    dst->size = size;
    dst->nVertexFuncs = nVertexFuncs;
    dst->nCellFuncs = nCellFuncs;
    releaseArray(dst->vertexFuncMin);
    releaseArray(dst->vertexFuncMax);
    releaseArray(dst->cellFuncMin);
    releaseArray(dst->cellFuncMax);
    if (nVertexFuncs != 0) {
        dst->vertexFuncMin = copyArray(vertexFuncMin, nVertexFuncs);
        dst->vertexFuncMax = copyArray(vertexFuncMax, nVertexFuncs);
    }
    if (nCellFuncs != 0) {
        dst->cellFuncMin = copyArray(cellFuncMin, nCellFuncs);
        dst->cellFuncMax = copyArray(cellFuncMax, nCellFuncs);
    }
    dst->massSelect = massSelect;
    dst->zoneNumber = zoneNumber;
    dst->viewSettings = viewSettings;
    dst->name = name;
}

// The target must hold no arrays of its own, because the pointers here are overwritten without a
// release; only the function ranges are released first.
void BasicClass::copyDataTo(BasicClass* dst) const
{
    copyPropertiesTo(dst);
    dst->nVertices = nVertices;
    dst->xyz = copyArray(xyz, 3LL * nVertices);
    if (nVertexFuncs != 0 && vertexFuncs) {
        // The table starts out zeroed, so if copying one function throws, the entries not yet
        // reached are null and free can still walk the target.
        dst->vertexFuncs = allocArray<double*>(nVertexFuncs);
        for (int f = 0; f < nVertexFuncs; ++f) dst->vertexFuncs[f] = copyArray(vertexFuncs[f], nVertices);
        dst->vertexFuncFlags = copyArray(vertexFuncFlags, nVertexFuncs);
    }
    if (vertexColors) {
        dst->colorComponents = colorComponents;
        dst->vertexColors = copyArray(vertexColors, static_cast<long long>(colorComponents) * nVertices);
    }
    dst->nLinePoints = nLinePoints;
    dst->linePoints = copyArray(linePoints, 3LL * nLinePoints);
    if (borderEdges) {
        dst->nBorderEdges = nBorderEdges;
        // No factor of two here: nBorderEdges counts integers, not pairs.
        dst->borderEdges = copyArray(borderEdges, nBorderEdges);
    }
    dst->nViewVertices = nViewVertices;
    dst->viewTriangles = copyArray(viewTriangles, 3LL * nViewVertices);
    dst->viewNormals = copyArray(viewNormals, 3LL * nViewVertices);
    dst->texCoords = copyArray(texCoords, nViewVertices);
    dst->vertexRGBA = copyArray(vertexRGBA, 4LL * nViewVertices);
    if (colorLinePoints) {
        dst->nColorLinePoints = nColorLinePoints;
        dst->colorLinePoints = copyArray(colorLinePoints, 3LL * nColorLinePoints);
        dst->colorLineRGBA = copyArray(colorLineRGBA, 4LL * nColorLinePoints);
    }
    if (pointsXYZ) {
        dst->nPoints = nPoints;
        dst->pointsXYZ = copyArray(pointsXYZ, 3LL * nPoints);
        dst->pointsIndex = copyArray(pointsIndex, nPoints);
    }
}

void BasicClass::setColors(const ColorNames& names, const QString& fileName)
{
    // The text may stand anywhere in the name and in either case, so "Wing.SURF" matches as well;
    // such a zone keeps the face colours it has.
    if (!fileName.contains(".surf", Qt::CaseInsensitive)) {
        colorFromHex(names.backFaces, backColor);
        colorFromHex(names.frontFaces, frontColor);
    }
    colorFromHex(names.boundaryEdges, boundaryColor);
    colorFromHex(names.edges, edgesColor);
    colorFromHex(names.points, pointsColor);
    colorFromHex(names.selection, selectionColor);
    colorFromHex(names.isolines, isolinesColor);
}

// Only the face colours turn transparent; points, edges, boundary, selection and isolines keep
// their own alpha.
void BasicClass::setAlpha(double a)
{
    const float f = static_cast<float>(a);
    frontColor[3] = f;
    backColor[3] = f;
    hiddenColor[3] = f;
    uniformColor[3] = f;
}

// The kind is taken off the list and its set marked as changed before the arrays are released.
void BasicClass::clearSelection()
{
    unlist(VIEW_SELECTION);
    viewArraysChanged(BUFFER_SELECTION);
    releaseSelectionArrays();
}

void BasicClass::releaseSelectionArrays()
{
    releaseArray(selTriangles);
    releaseArray(selNormals);
    selCapacity = 0;
    nSelVertices = 0;
}

void BasicClass::holdSelectionArrays(long long floats)
{
    // With a capacity of 900 floats, requests from 225 to 900 keep the arrays, while 224 or 901
    // lead to new ones. Kept arrays stay at the same address and selCapacity remains 900.
    nSelVertices = 0;
    // A much smaller selection gives back what a large one took.
    if (selTriangles && selNormals && floats <= selCapacity && floats >= selCapacity / 4) return;
    releaseSelectionArrays();
    try {
        selTriangles = arrayToFill<float>(floats);
        selNormals = arrayToFill<float>(floats);
    } catch (errors) {
        // The second allocation may fail after the first succeeded; releasing both keeps the pair
        // together, with capacity 0, before the error goes on to the caller.
        releaseSelectionArrays();
        throw;
    }
    selCapacity = floats;
}
