"""meshio as the third-party side of the interop tests, run under Debian's /usr/bin/python3.

  meshio_peer.py write PATH     writes a generated triangle surface with meshio
  meshio_peer.py counts PATH    prints the points and cells meshio reads from PATH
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


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "write":
        meshio.write(path, surface(5))
    elif command == "counts":
        mesh = meshio.read(path)
        print(len(mesh.points), sum(len(block.data) for block in mesh.cells))
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
