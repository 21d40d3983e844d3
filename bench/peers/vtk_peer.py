"""Times VTK's legacy reader on one file: prints seconds, points and cells on one line.

Run under Debian's /usr/bin/python3 (python3-vtk9). Start-up and import are not timed;
only the reader's Update() is.
"""
import sys
import time

from vtkmodules.vtkIOLegacy import vtkDataSetReader


def main():
    reader = vtkDataSetReader()
    reader.SetFileName(sys.argv[1])
    reader.ReadAllScalarsOn()
    start = time.perf_counter()
    reader.Update()
    seconds = time.perf_counter() - start
    data = reader.GetOutput()
    if data is None:
        print("0 0 0")
        return 1
    print("%.6f %d %d" % (seconds, data.GetNumberOfPoints(), data.GetNumberOfCells()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
