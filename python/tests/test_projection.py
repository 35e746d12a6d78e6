"""Curve projection and loops: the tool's report on a scan, and the points
and runs on small meshes."""
import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, scan_path, square


def test_project_reports_what_the_tool_reports(tool, tmp_path):
    path = scan_path(ELEPHANT)
    mesh = moxmesh.load(path)
    V = mesh.vertices
    lo, hi = V.min(axis=0), V.max(axis=0)
    curve = np.array([[lo[0], (lo[1] + hi[1]) / 2, hi[2]], [hi[0], (lo[1] + hi[1]) / 2, hi[2]]])
    curves = tmp_path / "line.txt"
    curves.write_text("\n".join(" ".join(repr(float(c)) for c in p) for p in curve) + "\n")
    expected = tool("project", path, curves, "--direction", "0,0,-1")["projection list"][0]
    report = moxmesh.project(mesh, curve, direction=(0, 0, -1))
    for key in ("mode", "samples", "unsupported", "trials", "runs"):
        assert report[key] == expected[key], key
    assert report["points"].shape == (report["samples"], 3)
    assert np.all(np.diff(report["params"]) > 0)
    for run in report["runs"]:
        points = report["points"][run["first"]:run["last"] + 1]
        assert np.all(points == 0) == (run["support"] == -1)


def test_project_by_closest_point_onto_two_meshes():
    V, F = square()
    left, right = moxmesh.Mesh(V, F), moxmesh.Mesh(V + [1, 0, 0], F)
    report = moxmesh.project([left, right], np.array([[0.1, 0.5, 1.0], [1.9, 0.5, 1.0]]), step=0.1)
    assert [run["support"] for run in report["runs"]] == [1, 2]
    assert np.allclose(report["points"][:, 2], 0.0)
    assert report["trials"] >= 5


@pytest.mark.parametrize("kwargs", [{"direction": (0, 0, 0)}, {"furthest": True}])
def test_project_refuses_bad_arguments(kwargs):
    mesh = moxmesh.Mesh(*square())
    with pytest.raises(ValueError):
        moxmesh.project(mesh, np.array([[0, 0, 1.0], [1, 1, 1.0]]), **kwargs)
    with pytest.raises(ValueError):
        moxmesh.project(mesh, np.array([[0, 0, 1.0]]))


def test_loop_chains_a_triangle_and_leaves_out_a_tail():
    p0, p1, p2 = [0, 0, 0], [1, 0, 0], [0, 1, 0]
    curves = [np.array([p0, p1], float), np.array([p2, p1], float), np.array([p0, [-1, -1, 0]], float),
              np.array([p2, p0], float)]
    report = moxmesh.loop(curves, tolerance=1e-6)
    assert report["loop"] == [0, 1, 3]
    assert report["orientations"] == [1, -1, 1]
    assert report["left out"] == [2]
    assert report["closed"]
    assert report["points"].shape == (4, 3)
