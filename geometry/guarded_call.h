#pragma once
// The convention of the builders that report failures as codes: a thrown `errors` value
// is logged with the builder's name and returned, anything else thrown gives ERR_UNKNOWN.
#include "geometry/zone_vocabulary.h"

#include <QDebug>

template <typename Body>
int guardedCall(const char* function, Body&& body)
{
    try {
        return body();
    } catch (errors e) {
        qDebug("Error in function: %s", function);
        return e;
    } catch (...) {
        qDebug("Error in function: %s", function);
        return ERR_UNKNOWN;
    }
}
