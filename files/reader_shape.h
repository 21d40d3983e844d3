#pragma once
// What every reader does with a failure: the parsing runs inside runReader, which turns a
// thrown `errors` value into the result (a failed allocation into 4, anything else into 1)
// and logs the line the reader had come to. Readers that count no lines (binary data, scripts)
// log "not defined" in its place.
#include "geometry/zone_vocabulary.h"

#include <QDebug>

#include <new>

template <typename Body>
int catchReaderFailure(Body&& body)
{
    try {
        body();
    } catch (errors e) {
        return e;
    } catch (const std::bad_alloc&) {
        return ERR_NO_MEMORY;
    } catch (...) {
        return ERR_UNKNOWN;
    }
    return ERR_NONE;
}

template <typename Body>
int runReader(const int& lineCounter, Body&& body)
{
    const int result = catchReaderFailure(body);
    if (result != ERR_NONE) qDebug().nospace() << "Error number: " << lineCounter;
    return result;
}

template <typename Body>
int runUncountedReader(Body&& body)
{
    const int result = catchReaderFailure(body);
    if (result != ERR_NONE) qDebug() << "Error number: not defined";
    return result;
}
