"""curve_pieces() and fix_curve_ends(): curves given by points, against the tool."""
import numpy as np
import pytest

import moxmesh
from conftest import grid

N = 6  # grid() vertex (i, j) is row j * N + i at (i, j, z)


def corner_points(V, cells):
    return np.array([V[j * N + i] for i, j in cells])


def test_pieces_along_the_border_and_inside_are_the_tools(tool, tmp_path):
    V, F = grid(N)
    mesh = moxmesh.Mesh(V, F)
    mesh.save(str(tmp_path / "grid.ply"))
    # Three steps along the border (the grid's one hole), then two inside.
    points = corner_points(V, [(0, 0), (1, 0), (2, 0), (3, 0), (3, 1), (3, 2)])
    report = moxmesh.curve_pieces(mesh, points)
    text = ";".join(",".join("%.17g" % c for c in p) for p in points)
    expected = tool("curve", tmp_path / "grid.ply", "--points", text, "--pieces")
    for key in ("points", "vertex points", "edge points", "face points", "closed", "regular", "hole pieces",
                "other pieces"):
        assert report[key] == expected[key], key
    assert [(p["along hole"], p["first"], p["last"], p["hole"]) for p in report["pieces"]] == [
        (True, 1, 4, 1), (False, 4, 6, 0)]
    for got, want in zip(report["pieces"], expected["pieces"]):
        assert got["length"] == pytest.approx(want["length"], rel=1e-9)
    np.testing.assert_allclose(report["pieces"][0]["positions"], points[:4])


def test_face_ends_become_vertices_in_place():
    V, F = grid(N)
    mesh = moxmesh.Mesh(V, F)
    inside = lambda a, b, c: (V[a] + V[b] + V[c]) / 3  # noqa: E731
    first = F[0]
    # A face point in the first triangle, then two of its corners.
    path = [inside(*first), V[first[0]], V[first[1]]]
    points = np.array(path)
    report = moxmesh.fix_curve_ends(mesh, points)
    assert report["face points"] == 1 and report["ends made vertices"] == 1
    assert report["vertices after"] == report["vertices before"] + 1
    assert report["triangles after"] == report["triangles before"] + 2
    positions = report["positions"]
    assert np.min(np.linalg.norm(mesh.vertices - positions[0], axis=1)) < 1e-12
    np.testing.assert_allclose(positions[-1], V[first[1]])


def test_refusals_leave_the_mesh_alone():
    V, F = grid(N)
    mesh = moxmesh.Mesh(V, F)
    with pytest.raises(ValueError, match="n x 3"):
        moxmesh.curve_pieces(mesh, np.zeros((3, 2)))
    with pytest.raises(ValueError, match="not regular"):
        moxmesh.curve_pieces(mesh, corner_points(V, [(0, 0), (4, 4)]))
    with pytest.raises(ValueError, match="resolution"):
        moxmesh.fix_curve_ends(mesh, corner_points(V, [(0, 0), (1, 0)]), resolution=-1)
    assert len(mesh.faces) == len(F)
