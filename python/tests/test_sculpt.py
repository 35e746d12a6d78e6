"""sculpt_push, sculpt_area and sculpt_drag: the tool's figures on a scan (with
vertex-row and polyline paths), the profile on a flat grid, bad input refused
with the mesh unmoved."""
import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, bunny_loop, grid, scan_path

BUNNY = "cgal/data/meshes/bunny00.off"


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


@pytest.mark.parametrize("mode", ["push", "area", "drag"])
def test_polyline_paths_are_imprinted_as_the_tool_does(tool, tmp_path, mode):
    path = scan_path(BUNNY)
    mesh = moxmesh.load(path)
    top = int(np.argmax(mesh.vertices[:, 1]))
    loop, arc = bunny_loop(), bunny_loop()[40:120]
    np.savetxt(tmp_path / "loop.txt", loop)
    np.savetxt(tmp_path / "arc.txt", arc)
    if mode == "push":
        at = mesh.vertices[top]
        expected = tool("sculpt", path, "push", "--at", ",".join(map(repr, at)), "--bounded-by", tmp_path / "loop.txt")
        report = moxmesh.sculpt_push(mesh, at=at, bounded_by=[loop])
    elif mode == "area":
        expected = tool("sculpt", path, "area", "--path", tmp_path / "loop.txt", "--seed", top + 1)
        report = moxmesh.sculpt_area(mesh, loop, top)
    else:
        expected = tool("sculpt", path, "drag", "--path", tmp_path / "arc.txt", "--offset", "0,0.01,0")
        report = moxmesh.sculpt_drag(mesh, arc, offset=(0, 0.01, 0))
    for key in ("region_vertices", "moved_vertices"):
        assert report[key] == expected[key], key
    assert report["moved_vertices"] > 0
    assert report["max_move"] == pytest.approx(expected["max_move"], rel=1e-7)
    assert len(mesh.vertices) > 37706  # the path's vertices imprinted


def test_polyline_paths_on_a_grid_and_their_errors():
    n = 13
    V, F = grid(n)
    square = np.array([[2.5, 2.5, 0.0], [9.5, 2.5, 0.0], [9.5, 9.5, 0.0], [2.5, 9.5, 0.0], [2.5, 2.5, 0.0]])
    mesh = moxmesh.Mesh(V, F)
    report = moxmesh.sculpt_area(mesh, square, 6 + n * 6, height=1, radius=2, direction=(0, 0, 1))
    # The 7 x 7 grid vertices inside the imprinted square, raised by up to 1, fading at it.
    assert report["region_vertices"] == 7 * 7 and len(mesh.vertices) > n * n
    dz = mesh.vertices[: n * n, 2] - V[:, 2]
    assert dz[6 + n * 6] == pytest.approx(1.0) and 0.0 < dz[3 + n * 6] < 0.5
    assert dz[2 + n * 6] == 0.0 and dz[0] == 0.0
    mesh = moxmesh.Mesh(V, F)
    with pytest.raises(ValueError, match="n x 3"):
        moxmesh.sculpt_drag(mesh, square[:1], offset=(0, 0, 1))
    with pytest.raises(ValueError, match="list of paths"):
        moxmesh.sculpt_push(mesh, bounded_by=square)
    # All its points map to the one grid corner: no curve.
    far = np.array([[100.0, 100.0, 0.0], [101.0, 101.0, 0.0], [102.0, 102.0, 0.0]])
    with pytest.raises(RuntimeError, match="imprinting the paths: polyline 1 does not map"):
        moxmesh.sculpt_drag(mesh, far, offset=(0, 0, 1))
    assert (mesh.vertices == V).all()
