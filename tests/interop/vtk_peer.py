"""VTK 9.1 (python3-vtk9) as the third-party side of the legacy VTK interop tests, run under
Debian's /usr/bin/python3.

  vtk_peer.py check PATH        reads PATH with vtkUnstructuredGridReader and prints, as
                                JSON, whether it failed, its counts, its arrays' names and
                                lengths, and the volume of each hexahedron
  vtk_peer.py obj PATH          reads PATH with vtkOBJReader and prints, as JSON, whether it
                                failed, its points, polygons and line segments
  vtk_peer.py write KIND PATH   writes a sample with VTK's own writers: ug42, poly42 (file
                                version 4.2, ASCII), points (STRUCTURED_POINTS in VTK's
                                default layout), ug51 (the default 5.1 layout); prints the
                                points and cells written
"""
import json
import sys

from vtkmodules.vtkCommonCore import (vtkDoubleArray, vtkFileOutputWindow, vtkIdList, vtkIntArray, vtkOutputWindow,
                                     vtkPoints)
from vtkmodules.vtkCommonDataModel import VTK_HEXAHEDRON, VTK_TETRA, vtkImageData, vtkUnstructuredGrid
from vtkmodules.vtkFiltersSources import vtkSphereSource
from vtkmodules.vtkFiltersVerdict import vtkCellSizeFilter
from vtkmodules.vtkIOGeometry import vtkOBJReader
from vtkmodules.vtkIOLegacy import (vtkPolyDataWriter, vtkStructuredPointsWriter, vtkUnstructuredGridReader,
                                    vtkUnstructuredGridWriter)


class ErrorCounter:
    """Counts the reader's error events."""

    def __init__(self):
        self.errors = 0

    def __call__(self, caller, event):
        self.errors += 1


def quiet_reader(reader, path):
    """The reader on PATH, its errors counted instead of printed; returns the counter."""
    # Errors go to a file rather than the terminal; the count of error events says enough.
    quiet = vtkFileOutputWindow()
    quiet.SetFileName("/dev/null")
    vtkOutputWindow.SetInstance(quiet)
    errors = ErrorCounter()
    reader.AddObserver("ErrorEvent", errors)
    reader.SetFileName(path)
    return errors


def check(path):
    reader = vtkUnstructuredGridReader()
    errors = quiet_reader(reader, path)
    reader.ReadAllScalarsOn()
    reader.ReadAllFieldsOn()
    reader.Update()
    grid = reader.GetOutput()
    arrays = {}
    for data in (grid.GetPointData(), grid.GetCellData()):
        for a in range(data.GetNumberOfArrays()):
            array = data.GetAbstractArray(a)
            arrays[array.GetName()] = array.GetNumberOfTuples()
    sizes = vtkCellSizeFilter()
    sizes.SetInputData(grid)
    sizes.Update()
    volume = sizes.GetOutput().GetCellData().GetArray("Volume")
    hexahedra = [volume.GetValue(c) for c in range(grid.GetNumberOfCells()) if grid.GetCellType(c) == VTK_HEXAHEDRON]
    print(json.dumps({"errors": errors.errors + reader.GetErrorCode(), "points": grid.GetNumberOfPoints(),
                      "cells": grid.GetNumberOfCells(), "arrays": arrays, "hexahedronVolumes": hexahedra}))


def obj(path):
    reader = vtkOBJReader()
    errors = quiet_reader(reader, path)
    reader.Update()
    data = reader.GetOutput()
    lines = data.GetLines()
    segments, ids = 0, vtkIdList()
    lines.InitTraversal()
    while lines.GetNextCell(ids):
        segments += ids.GetNumberOfIds() - 1
    print(json.dumps({"errors": errors.errors, "points": data.GetNumberOfPoints(),
                      "polygons": data.GetNumberOfPolys(), "segments": segments}))


def sample_grid():
    points = vtkPoints()
    for p in [(0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 1, 1), (1, 0, 1), (0, 1, 1), (1, 1, 0),
              (2, 0, 0), (2, 1, 0), (2, 0, 1), (2, 1, 1)]:
        points.InsertNextPoint(p)
    grid = vtkUnstructuredGrid()
    grid.SetPoints(points)
    grid.InsertNextCell(VTK_TETRA, 4, (0, 1, 2, 3))
    grid.InsertNextCell(VTK_TETRA, 4, (1, 2, 3, 4))
    grid.InsertNextCell(VTK_HEXAHEDRON, 8, (1, 8, 9, 7, 5, 10, 11, 4))
    pressure = vtkDoubleArray()
    pressure.SetName("pressure")
    for p in range(12):
        pressure.InsertNextValue(p * 0.5)
    grid.GetPointData().SetScalars(pressure)
    material = vtkIntArray()
    material.SetName("material")
    for c in range(3):
        material.InsertNextValue(c + 1)
    grid.GetCellData().AddArray(material)
    return grid


def write(kind, path):
    if kind in ("ug42", "ug51"):
        data, writer = sample_grid(), vtkUnstructuredGridWriter()
    elif kind == "poly42":
        sphere = vtkSphereSource()
        sphere.SetThetaResolution(8)
        sphere.SetPhiResolution(6)
        sphere.Update()
        data, writer = sphere.GetOutput(), vtkPolyDataWriter()
    elif kind == "points":
        data, writer = vtkImageData(), vtkStructuredPointsWriter()
        data.SetDimensions(3, 2, 2)
        data.SetSpacing(1, 2, 3)
        data.SetOrigin(1, 0, 0)
        for arrays, n, name in ((data.GetPointData(), 12, "t"), (data.GetCellData(), 2, "c")):
            values = vtkDoubleArray()
            values.SetName(name)
            for v in range(n):
                values.InsertNextValue(v + 0.5)
            arrays.SetScalars(values)
    else:
        return 2
    writer.SetInputData(data)
    writer.SetFileName(path)
    writer.SetFileTypeToASCII()
    if kind.endswith("42"):
        writer.SetFileVersion(42)
    writer.Write()
    print(data.GetNumberOfPoints(), data.GetNumberOfCells())
    return 0


def main():
    if sys.argv[1] == "check":
        check(sys.argv[2])
        return 0
    if sys.argv[1] == "obj":
        obj(sys.argv[2])
        return 0
    if sys.argv[1] == "write":
        return write(sys.argv[2], sys.argv[3])
    return 2


if __name__ == "__main__":
    sys.exit(main())
