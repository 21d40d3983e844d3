#pragma once
// Reading the records of an OpenGL selection pass. Each record is: name count, minimum
// depth, maximum depth, then the names; the top name identifies the element.
#include <QList>

// The top name of the record with the smallest minimum depth (unsigned; the earlier of
// equals), or 0 when hits is not above 0 or no whole record fits the buffer.
unsigned int nearestHitName(const unsigned int* buffer, int hits, int bufferSize);
// Names count from 1 across zones of counts[s] elements each: the zone slot and the
// element within it, or false when the name lies beyond them all.
bool locatePickName(unsigned int name, const QList<int>& counts, int* slot, int* element);
