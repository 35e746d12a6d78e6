"""refine, slivers and triangulate give what the tool gives, in the mesh's rows."""
import numpy as np
import pytest

import moxmesh
from conftest import PIG, grid, scan_path


def test_refine_reports_the_tools_counts(tool, tmp_path):
    path = scan_path(PIG)
    expected = tool("refine", path, "--rounds", "2")
    mesh = moxmesh.load(path)
    report = moxmesh.refine(mesh, rounds=2)
    for key in ("triangles before", "triangles cut", "triangles after", "vertices after"):
        assert report[key] == expected[key], key


def test_refine_of_a_selection_follows_its_faces():
    mesh = moxmesh.Mesh(*grid(4))
    report = moxmesh.refine(mesh, selection=[0, 1])
    V, F = mesh.arrays()
    assert report["triangles cut"] >= 2
    assert len(F) == report["triangles after"]
    # The faces the selection became cover the two first faces' area.
    area = lambda f: 0.5 * np.linalg.norm(np.cross(V[f[:, 1]] - V[f[:, 0]], V[f[:, 2]] - V[f[:, 0]]), axis=1).sum()
    V0, F0 = moxmesh.Mesh(*grid(4)).arrays()
    before = 0.5 * np.linalg.norm(np.cross(V0[F0[:2, 1]] - V0[F0[:2, 0]], V0[F0[:2, 2]] - V0[F0[:2, 0]]), axis=1).sum()
    assert area(F[report["selection after"]]) == pytest.approx(before)
    with pytest.raises(ValueError):
        moxmesh.refine(mesh, rounds=0)


def test_triangulate_an_l_shape_and_refuse_a_line():
    L = np.array([[0, 0, 0], [2, 0, 0], [2, 1, 0], [1, 1, 0], [1, 2, 0], [0, 2, 0]], float)
    faces = moxmesh.triangulate(L)
    assert faces.shape == (4, 3)
    assert sorted(set(faces.ravel())) == list(range(6))
    with pytest.raises(RuntimeError):
        moxmesh.triangulate(np.array([[0, 0, 0], [1, 1, 1], [2, 2, 2], [3, 3, 3]], float))
    with pytest.raises(ValueError):
        moxmesh.triangulate(np.zeros((4, 2)))


def test_slivers_does_what_the_tool_does(tool):
    path = scan_path("snowden/snowden-hi.off")
    expected = tool("slivers", path, "--resolution", "0.001")
    report = moxmesh.slivers(moxmesh.load(path), resolution=0.001)
    for key in ("caps split", "needles collapsed", "iterations", "triangles after"):
        assert report[key] == expected[key], key
    with pytest.raises(ValueError):
        moxmesh.slivers(moxmesh.load(path), cap_angle=200)
