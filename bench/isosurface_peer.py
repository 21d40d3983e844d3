#!/usr/bin/python3
# The peer figure for the isosurface benchmark: VTK's contour filter on the same fields over
# [-1, 1]^3 (n^3 vertices), timing its Update (best of five). Run with the system's python3
# and its vtk.
#   isosurface_peer.py [n [levels [field]]]   prints "field n levels ms polygons" per field
import math
import sys
import time

import vtk
from vtk.util import numpy_support
import numpy as np

# The levels of each field, the first alone or the first four; the benchmark uses the same.
LEVELS = {"sphere": (0.61, 0.3, 0.45, 0.8), "sheets": (0.3, -1.0, 1.0, 2.0)}


def field(n, name):
    t = np.linspace(-1.0, 1.0, n)
    z, y, x = np.meshgrid(t, t, t, indexing="ij")  # x fastest, as the grid stores it
    if name == "sphere":
        return np.sqrt(x * x + y * y + z * z)
    return np.sin(6 * x) + np.sin(6 * y) + np.sin(6 * z)


def contour(n, name, levels, repeats=5):
    image = vtk.vtkImageData()
    image.SetDimensions(n, n, n)
    image.SetOrigin(-1, -1, -1)
    h = 2.0 / (n - 1)
    image.SetSpacing(h, h, h)
    values = numpy_support.numpy_to_vtk(field(n, name).ravel(), deep=True)
    image.GetPointData().SetScalars(values)
    best = math.inf
    for _ in range(repeats):
        f = vtk.vtkContourFilter()
        f.SetInputData(image)
        for i, level in enumerate(levels):
            f.SetValue(i, level)
        start = time.perf_counter()
        f.Update()
        best = min(best, time.perf_counter() - start)
        polys = f.GetOutput().GetNumberOfCells()
    return best, polys


if __name__ == "__main__":
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 128
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    names = sys.argv[3:] or list(LEVELS)
    for name in names:
        seconds, polys = contour(n, name, LEVELS[name][:count])
        print(f"{name} {n} {count} {seconds * 1e3:.2f} {polys}", flush=True)
