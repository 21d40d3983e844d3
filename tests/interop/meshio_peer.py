"""meshio as the third-party side of the interop tests, run under Debian's /usr/bin/python3.

  meshio_peer.py write PATH     writes a generated triangle surface with meshio
  meshio_peer.py write PATH FORMAT
                                writes a small tetrahedral block with a surface triangle and
                                point data in meshio's FORMAT (vtk42, vtk, medit), in ASCII
  meshio_peer.py counts PATH    prints the points and cells meshio reads from PATH
  meshio_peer.py write-mixed PATH ascii|binary
                                writes a generated surface of triangles and quadrilaterals
                                (triangles alone for STL) and prints what it wrote:
                                points, triangles, quadrilaterals
  meshio_peer.py kinds PATH     prints the points, triangles and quadrilaterals meshio reads
"""
import sys

import meshio
import numpy as np


def surface(side):
    """A deterministic triangulated square of side x side vertices, slightly bent."""
    i, j = np.meshgrid(np.arange(side), np.arange(side), indexing="xy")
    points = np.column_stack([i.ravel(), j.ravel(), 0.1 * np.sin(i.ravel() + j.ravel())]).astype(float)
    triangles = []
    for row in range(side - 1):
        for col in range(side - 1):
            p = row * side + col
            triangles.append([p, p + 1, p + side])
            triangles.append([p + 1, p + side + 1, p + side])
    return meshio.Mesh(points, [("triangle", np.array(triangles))])


def block():
    """Two tetrahedra of a unit cube corner, one of their faces as a triangle, a point function."""
    points = np.array([[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1], [1, 1, 1]], dtype=float)
    cells = [("tetra", np.array([[0, 1, 2, 3], [1, 2, 3, 4]])), ("triangle", np.array([[0, 1, 2]]))]
    return meshio.Mesh(points, cells, point_data={"heat": np.arange(5, dtype=float)})


def mixed(side, with_quads):
    """The surface with its even squares as quadrilaterals and its odd ones as two triangles."""
    flat = surface(side)
    triangles, quads = [], []
    for row in range(side - 1):
        for col in range(side - 1):
            p = row * side + col
            if with_quads and (row + col) % 2 == 0:
                quads.append([p, p + 1, p + side + 1, p + side])
            else:
                triangles += [[p, p + 1, p + side], [p + 1, p + side + 1, p + side]]
    cells = [("triangle", np.array(triangles))]
    if quads:
        cells.append(("quad", np.array(quads)))
    return meshio.Mesh(flat.points, cells)


def kinds(mesh):
    count = lambda kind: sum(len(block.data) for block in mesh.cells if block.type == kind)
    return "%d %d %d" % (len(mesh.points), count("triangle"), count("quad"))


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "write" and len(sys.argv) > 3:
        file_format = sys.argv[3]
        extra = {} if file_format == "medit" else {"binary": False}
        meshio.write(path, block(), file_format=file_format, **extra)
    elif command == "write":
        meshio.write(path, surface(5))
    elif command == "counts":
        mesh = meshio.read(path)
        print(len(mesh.points), sum(len(block.data) for block in mesh.cells))
    elif command == "write-mixed":
        mesh = mixed(6, not path.endswith(".stl"))
        if path.endswith(".obj"):
            meshio.write(path, mesh)
        else:
            meshio.write(path, mesh, binary=sys.argv[3] == "binary")
        print(kinds(mesh))
    elif command == "kinds":
        print(kinds(meshio.read(path)))
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
