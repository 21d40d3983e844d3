#pragma once
// The tolerance the splice dialog proposes: a quarter of the shortest non-zero distance
// between consecutive corners of any mesh cell (the last corner closing on the first),
// never more than 1. One pass over the cells.
class ModelClass;

double proposedSpliceTolerance(const ModelClass& model);
