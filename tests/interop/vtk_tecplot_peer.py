"""VTK's Tecplot reader as the third-party side of the interop tests, run under Debian's
/usr/bin/python3 (python3-vtk9).

  vtk_tecplot_peer.py PATH    prints, for each zone VTK reads, its points, cells and point
                              arrays on one line
"""
import sys

from vtkmodules.vtkIOGeometry import vtkTecplotReader


def main():
    reader = vtkTecplotReader()
    reader.SetFileName(sys.argv[1])
    reader.Update()
    output = reader.GetOutput()
    for b in range(output.GetNumberOfBlocks()):
        block = output.GetBlock(b)
        if block is None:
            continue
        print(block.GetNumberOfPoints(), block.GetNumberOfCells(), block.GetPointData().GetNumberOfArrays())
    return 0


if __name__ == "__main__":
    sys.exit(main())
