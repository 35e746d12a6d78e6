"""sculpt_push, sculpt_area and sculpt_drag: the tool's figures on a scan, the
profile on a flat grid, bad input refused with the mesh unmoved."""
import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, grid, scan_path


def test_sculpt_push_gives_the_tools_figures(tool):
    path = scan_path(ELEPHANT)
    expected = tool("sculpt", path, "push", "--profile", 2)
    mesh = moxmesh.load(path)
    report = moxmesh.sculpt_push(mesh, profile=2)
    for key in ("region_vertices", "moved_vertices"):
        assert report[key] == expected[key], key
    assert report["max_move"] == pytest.approx(expected["max_move"], rel=1e-9)


def test_sculpt_area_and_drag_on_a_grid():
    n = 13
    V, F = grid(n)
    row = lambda i, j: i + n * j
    ring = [row(i, 2) for i in range(2, 10)] + [row(10, j) for j in range(2, 10)]
    ring += [row(i, 10) for i in range(10, 2, -1)] + [row(2, j) for j in range(10, 1, -1)]
    mesh = moxmesh.Mesh(V, F)
    report = moxmesh.sculpt_area(mesh, ring, row(6, 6), height=1, radius=2, direction=(0, 0, 1))
    assert report["region_vertices"] == 7 * 7
    dz = mesh.vertices[:, 2] - V[:, 2]
    assert dz[row(6, 6)] == pytest.approx(1.0)
    assert dz[row(3, 6)] == pytest.approx(0.5, abs=1e-4)
    assert dz[row(2, 6)] == 0.0
    assert dz[row(0, 0)] == 0.0

    mesh = moxmesh.Mesh(V, F)
    path = [row(i, 6) for i in range(3, 9)]
    moxmesh.sculpt_drag(mesh, path, offset=(0, 0, 1), radius=3)
    assert np.allclose(mesh.vertices[path] - V[path], [0, 0, 1])
    moved = mesh.vertices.copy()
    with pytest.raises(ValueError):
        moxmesh.sculpt_drag(mesh, path, target=[(0, 0, 0)] * 3)
    with pytest.raises(ValueError):
        moxmesh.sculpt_drag(mesh, [row(0, 0), row(5, 5)], offset=(0, 0, 1))
    with pytest.raises(ValueError):
        moxmesh.sculpt_push(mesh, profile=3)
    assert (mesh.vertices == moved).all()
