"""embed(): 3D polylines made into regular mesh curves, against the tool."""
import numpy as np
import pytest

import moxmesh
from conftest import grid, scan_path

BUNNY = "cgal/data/meshes/bunny00.off"


def circle(n=400, radius=0.3):
    a = 2 * np.pi * np.arange(n) / n
    return np.column_stack([radius * np.cos(a), np.zeros(n), radius * np.sin(a)])


def test_embed_of_a_circle_is_the_tools(tool, tmp_path):
    path = scan_path(BUNNY)
    points = circle()
    np.savetxt(tmp_path / "circle.txt", points)
    expected = tool("embed", path, "--polyline", tmp_path / "circle.txt", "--closed")
    report = moxmesh.embed(moxmesh.load(path), points, closed=True)
    for key in ("samples", "samples mapped", "points filtered out", "curves"):
        assert report[key] == expected[key], key
    assert report["curve length"] == pytest.approx(expected["curve length"], rel=1e-9)
    curve = report["curve list"][0]
    assert np.linalg.norm(curve[0] - curve[-1]) < 1e-9


def test_embed_refines_along_the_curves_in_place():
    mesh = moxmesh.load(scan_path(BUNNY))
    before = len(mesh.faces)
    report = moxmesh.embed(mesh, [circle(1500)[:1200]], refine=True)
    assert report["passes"] >= 1 and report["triangles added"] > 0
    assert len(mesh.faces) == before + report["triangles added"]


def test_embed_refuses_what_maps_nowhere():
    mesh = moxmesh.Mesh(*grid())
    with pytest.raises(ValueError, match="n x 3"):
        moxmesh.embed(mesh, np.zeros((3, 2)))
    far = np.array([[50.0, 50.0, 1.0], [51.0, 50.0, 1.0], [52.0, 50.0, 1.0]])
    with pytest.raises(ValueError, match="fewer than two"):
        moxmesh.embed(mesh, far, direction=(0, 0, -1))
    with pytest.raises(ValueError, match="direction"):
        moxmesh.embed(mesh, far, direction=(0, 0, 0))
