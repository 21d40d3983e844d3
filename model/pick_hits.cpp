/*
 * Turns a raw selection buffer into one name, and a name into the zone and element it counts.
 */
#include "model/pick_hits.h"

unsigned int nearestHitName(const unsigned int* buffer, int hits, int bufferSize)
{
    unsigned int best = 0;
    unsigned int bestDepth = 0;
    bool found = false;
    long long pos = 0;
    for (int h = 0; h < hits; ++h) {
        // A record whose header or names run past the buffer ends the reading; the best so far
        // stands.
        if (pos + 3 > bufferSize) break;
        const unsigned int names = buffer[pos];
        const unsigned int depth = buffer[pos + 1];
        const long long next = pos + 3 + names;
        if (next > bufferSize) break;
        if (names > 0 && (!found || depth < bestDepth)) {
            best = buffer[next - 1];
            bestDepth = depth;
            found = true;
        }
        pos = next;
    }
    return best;
}

bool locatePickName(unsigned int name, const QList<int>& counts, int* slot, int* element)
{
    if (name == 0) return false;
    long long passed = 0;
    for (int s = 0; s < counts.size(); ++s) {
        // For counts 3 and 4, name 5 gives slot 1 and element 5 - 3 - 1 = 1.
        if (name <= passed + counts[s]) {
            *slot = s;
            *element = static_cast<int>(name - passed - 1);
            return true;
        }
        passed += counts[s];
    }
    return false;
}
