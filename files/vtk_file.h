#pragma once
// The legacy VTK reader's one setting.

// The most vertices a STRUCTURED_POINTS header may generate (its coordinates take no room
// in the file); a larger grid gives ERR_NO_MEMORY. The fuzz target lowers it.
extern long long vtkGeneratedPointCeiling;
