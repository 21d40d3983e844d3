/*
 * Combines the mesh zones of several models into a new model, either merged into one zone or
 * copied side by side. The merge first measures every source zone and fixes where its vertices
 * start, then fills arrays allocated at full size with vertices, functions, cells and material
 * numbers. Its passes must walk models and zones in the same order, since places are matched by
 * position alone. Sources are only read, and the caller owns the result. When building runs out of
 * memory, the caller gets a model without zones instead of null.
 */
#include "model/model_join.h"

#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

namespace {
// Totals are summed as long long but stored as int. A total that does not fit is reported like
// exhausted memory, so callers have one failure to handle: 300 million hexahedra need 2.4 billion
// corners and are refused.
void checkCount(long long n)
{
    if (n > INT_MAX) throw ERR_NO_MEMORY;
}

// Material numbers moved by an offset must still be ints.
void checkNumbers(long long low, long long high)
{
    if (low < INT_MIN || high > INT_MAX) throw ERR_NO_MEMORY;
}

// Each number once, in the order of first appearance.
QList<int> withoutRepeats(const QList<int>& numbers)
{
    std::unordered_set<int> seen;
    QList<int> once;
    // insert reports whether the number was new, so 3, 1, 3 gives 3, 1.
    for (int n : numbers)
        if (seen.insert(n).second) once.append(n);
    return once;
}

// Builds the one joint zone into joint; throws ERR_NO_MEMORY or bad_alloc, leaving joint as
// it was.
void buildOneZone(ModelClass& joint, const QList<const ModelClass*>& models, bool uniqueMaterials)
{
    // Null models are dropped here once; bases and lists below follow the order of this vector.
    std::vector<const ModelClass*> listed;
    for (const ModelClass* m : models)
        if (m) listed.push_back(m);

    // Every zone's place in the joint arrays, models in order and zones in order.
    std::vector<long long> bases;
    long long nVertices = 0;
    long long perKind[KIND_COUNT] = {};
    for (const ModelClass* m : listed)
        for (const MeshClass* z : m->meshes) {
            // A zone's base is the number of vertices before it: zones of 8, 4 and 6 vertices get
            // 0, 8 and 12, and the total is 18. Negative counts are taken as 0 here and in each
            // later pass, or the places would drift apart.
            bases.push_back(nVertices);
            nVertices += std::max(0, z->nVertices);
            for (int t = 0; t < KIND_COUNT; ++t) perKind[t] += std::max(0, z->cellCount[t]);
        }
    // Both checks come before the first large allocation and make the later casts to int exact.
    checkCount(nVertices);
    for (int t = 0; t < KIND_COUNT; ++t) checkCount(perKind[t] * nodesOfKind(t));

    // The names come from the first entry as passed, so a null there means no functions, even when
    // later models have some.
    const ModelClass* first = models.isEmpty() ? nullptr : models.first();
    const int nFuncs = first ? static_cast<int>(first->nodeFunctionNames.size()) : 0;
    // Functions are joined only when every model has the same number of them; the names are not
    // compared.
    const bool withFunctions = nFuncs > 0 && std::all_of(listed.begin(), listed.end(), [nFuncs](const ModelClass* m) {
                                   return m->nodeFunctionNames.size() == nFuncs;
                               });

    std::vector<QList<int>> lists;
    lists.reserve(listed.size());
    for (const ModelClass* m : listed) lists.push_back(allMaterialsOf(*m));
    // A material table is made when at least one model has numbers, or when each model is to get
    // its own.
    const bool withMaterials =
        uniqueMaterials || std::any_of(lists.begin(), lists.end(), [](const QList<int>& l) { return !l.isEmpty(); });

    // Everything is built in this local zone and joint is touched only at the end, which is what
    // leaves joint unchanged after a throw.
    auto zone = std::make_unique<MeshClass>();
    zone->nVertices = static_cast<int>(nVertices);
    zone->xyz = allocArray<double>(3 * nVertices);
    zone->cells = allocArray<int*>(KIND_COUNT);
    if (withFunctions) {
        zone->vertexFuncs = allocArray<double*>(nFuncs);
        zone->nVertexFuncs = nFuncs;
        zone->vertexFuncFlags = allocArray<unsigned char>(nFuncs);
        for (int f = 0; f < nFuncs; ++f) zone->vertexFuncs[f] = allocArray<double>(nVertices);
    }

    // Steps through bases together with the zones, so it must advance for every zone, even one
    // without coordinates.
    std::size_t zi = 0;
    for (const ModelClass* m : listed)
        for (const MeshClass* z : m->meshes) {
            const long long base = bases[zi++];
            const int n = std::max(0, z->nVertices);
            if (z->xyz) std::copy(z->xyz, z->xyz + 3LL * n, zone->xyz + 3 * base);
            // Functions are matched by position; a zone without one gives zeros.
            for (int f = 0; f < zone->nVertexFuncs; ++f)
                if (f < z->nVertexFuncs && z->vertexFuncs && z->vertexFuncs[f])
                    std::copy(z->vertexFuncs[f], z->vertexFuncs[f] + n, zone->vertexFuncs[f] + base);
        }

    for (int t = 0; t < KIND_COUNT; ++t) {
        // A kind that no source uses keeps a null table and a count of 0.
        if (perKind[t] == 0) continue;
        const long long corners = nodesOfKind(t);
        int* dst = zone->cells[t] = allocArray<int>(perKind[t] * corners);
        zone->cellCount[t] = static_cast<int>(perKind[t]);
        long long at = 0;
        zi = 0;
        for (const ModelClass* m : listed)
            for (const MeshClass* z : m->meshes) {
                const long long base = bases[zi++];
                const long long numbers = std::max(0, z->cellCount[t]) * corners;
                const int* src = z->cells ? z->cells[t] : nullptr;
                // Corners are shifted by the zone's base: corner 2 of a zone starting at 8 becomes
                // 10.
                if (src)
                    for (long long i = 0; i < numbers; ++i) dst[at + i] = static_cast<int>(src[i] + base);
                // Advances even when the source has no corner table, because its cells were
                // counted in perKind.
                at += numbers;
            }
    }

    QList<int> jointMaterials;
    if (withMaterials) {
        zone->materials = allocArray<int*>(KIND_COUNT);
        for (int t = 0; t < KIND_COUNT; ++t)
            if (perKind[t] > 0) zone->materials[t] = allocArray<int>(perKind[t]);
        // Next free cell per kind. The material order thus matches the order in which the cells
        // were copied above.
        long long cursor[KIND_COUNT] = {};
        // Stays 0 unless uniqueMaterials is set. Then models with numbers 1, 3 and 0, 2 do not
        // clash: the first keeps 1, 3, the offset becomes 3 + 1 = 4, and the second gets 4, 6.
        long long offset = 0;
        // Numbers given to cells that came without one join the list at the end.
        std::vector<long long> given;
        for (std::size_t mi = 0; mi < listed.size(); ++mi) {
            const QList<int>& list = lists[mi];
            if (list.isEmpty())
                checkNumbers(offset, offset);
            else
                checkNumbers(list.first() + offset, list.last() + offset);
            // Cells without a number keep the joint table's 0, plus the offset when the
            // model's cells are numbered.
            const bool numbered = !list.isEmpty() || uniqueMaterials;
            bool unnumbered = false;
            for (const MeshClass* z : listed[mi]->meshes) {
                const int* const* src = z->materials && !list.isEmpty() ? z->materials : nullptr;
                for (int t = 0; t < KIND_COUNT; ++t) {
                    const int n = std::max(0, z->cellCount[t]);
                    if (n == 0) continue;
                    int* dst = zone->materials[t] + cursor[t];
                    // Moved before the branch, so that cells without numbers take up their place
                    // as well.
                    cursor[t] += n;
                    if (src && src[t]) {
                        for (int c = 0; c < n; ++c) dst[c] = static_cast<int>(src[t][c] + offset);
                    } else {
                        unnumbered = true;
                        if (numbered) std::fill(dst, dst + n, static_cast<int>(offset));
                    }
                }
            }
            if (!list.isEmpty()) {
                for (int number : list) jointMaterials.append(static_cast<int>(number + offset));
                // Unnumbered cells beside numbered ones count as number 0 of their model, which
                // after the shift is the offset itself.
                if (unnumbered) given.push_back(offset);
                if (uniqueMaterials) offset += static_cast<long long>(list.last()) + 1;
            } else if (uniqueMaterials) {
                // A model without any numbers uses up exactly one, the offset, for all its cells.
                jointMaterials.append(static_cast<int>(offset));
                offset += 1;
            } else if (unnumbered) {
                given.push_back(0);
            }
        }
        // Numbers already listed are removed by withoutRepeats below: 1, 3 with some unnumbered
        // cells gives 1, 3, 0.
        for (long long number : given) jointMaterials.append(static_cast<int>(number));
    }

    zone->name = "0";
    // Appended before release, so that the zone is still freed if the list cannot grow.
    joint.meshes.append(zone.get());
    zone.release();
    joint.materials = withoutRepeats(jointMaterials);
    if (withFunctions) {
        joint.functionKind = 1;
        joint.nodeFunctionNames = first->nodeFunctionNames;
    }
}
}  // namespace

// The distinct material numbers of all zones in ascending order; empty when no zone has a table.
QList<int> allMaterialsOf(const ModelClass& model)
{
    // A set rather than a sorted copy of every cell's number: memory follows the distinct
    // numbers, and runs of equal numbers cost one comparison each.
    std::unordered_set<int> seen;
    for (const MeshClass* z : model.meshes) {
        if (!z->materials) continue;
        for (int t = 0; t < KIND_COUNT; ++t) {
            const int* m = z->materials[t];
            if (!m) continue;
            for (int c = 0; c < z->cellCount[t]; ++c)
                if (c == 0 || m[c] != m[c - 1]) seen.insert(m[c]);
        }
    }
    QList<int> list(seen.begin(), seen.end());
    // The set has no order, and buildOneZone relies on first and last being the smallest and
    // largest number.
    std::sort(list.begin(), list.end());
    return list;
}

// Both failures are swallowed: buildOneZone has then left joint without zones, and that empty
// model is returned.
ModelClass* joinInOneZone(const QList<const ModelClass*>& models, bool uniqueMaterials)
{
    auto* joint = new ModelClass;
    try {
        buildOneZone(*joint, models, uniqueMaterials);
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    return joint;
}

// Keeps the zones apart, as clones renumbered through all models: models of 2 and 3 zones give
// zones 0 to 4. Null models are skipped.
ModelClass* joinInZones(const QList<const ModelClass*>& models)
{
    auto* joint = new ModelClass;
    // Holds the clones until all have succeeded. An early return frees them and hands back a model
    // without zones, not a partial one.
    std::vector<std::unique_ptr<MeshClass>> copies;
    QList<int> materials;
    try {
        for (const ModelClass* m : models) {
            if (!m) continue;
            materials.append(allMaterialsOf(*m));
            for (const MeshClass* z : m->meshes) copies.emplace_back(z->clone());
        }
    } catch (errors) {
        return joint;
    } catch (const std::bad_alloc&) {
        return joint;
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // Zones of different sources may share a number: the Zones panel shows and hides by it.
        copies[i]->zoneNumber = static_cast<int>(i);
        copies[i]->name = QString::number(i);
        joint->meshes.append(copies[i].release());
    }
    joint->materials = materials;
    return joint;
}
