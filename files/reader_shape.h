#pragma once
// What every reader does with a failure: the parsing runs inside runReader, which turns a
// thrown `errors` value into the result (a failed allocation into 4, anything else into 1)
// and logs the line the reader had come to.
#include "geometry/zone_vocabulary.h"

#include <QDebug>

#include <new>

template <typename Body>
int runReader(const int& lineCounter, Body&& body)
{
    int result = ERR_NONE;
    try {
        body();
    } catch (errors e) {
        result = e;
    } catch (const std::bad_alloc&) {
        result = ERR_NO_MEMORY;
    } catch (...) {
        result = ERR_UNKNOWN;
    }
    if (result != ERR_NONE) qDebug().nospace() << "Error number: " << lineCounter;
    return result;
}
