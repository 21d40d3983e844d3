"""Times VTK's reader of a file's format on one file: prints seconds, points and cells on
one line. Legacy VTK goes to vtkDataSetReader, Tecplot (.dat, .tec) to vtkTecplotReader,
whose zones are summed over its blocks.

Run under Debian's /usr/bin/python3 (python3-vtk9). Start-up and import are not timed;
only the reader's Update() is.
"""
import sys
import time


def reader_for(path):
    if path.lower().endswith((".dat", ".tec")):
        from vtkmodules.vtkIOGeometry import vtkTecplotReader
        return vtkTecplotReader()
    from vtkmodules.vtkIOLegacy import vtkDataSetReader
    reader = vtkDataSetReader()
    reader.ReadAllScalarsOn()
    return reader


def counts(data):
    if data is None:
        return None
    if data.IsA("vtkMultiBlockDataSet"):
        points = cells = 0
        for b in range(data.GetNumberOfBlocks()):
            block = counts(data.GetBlock(b))
            if block:
                points, cells = points + block[0], cells + block[1]
        return points, cells
    return data.GetNumberOfPoints(), data.GetNumberOfCells()


def main():
    reader = reader_for(sys.argv[1])
    reader.SetFileName(sys.argv[1])
    start = time.perf_counter()
    reader.Update()
    seconds = time.perf_counter() - start
    found = counts(reader.GetOutput())
    if found is None:
        print("0 0 0")
        return 1
    print("%.6f %d %d" % (seconds, found[0], found[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
