"""crossings(): curves on a mesh broken at their crossings, against the tool."""
import numpy as np
import pytest

import moxmesh
from conftest import grid, scan_path

BUNNY = "cgal/data/meshes/bunny00.off"


def read_polylines(path):
    points, lines = [], []
    for line in open(path):
        words = line.split()
        if words and words[0] == "v":
            points.append([float(w) for w in words[1:4]])
        elif words and words[0] == "l":
            lines.append([int(w) - 1 for w in words[1:]])
    points = np.array(points)
    return [points[line] for line in lines]


def write_polylines(path, curves):
    with open(path, "w") as out:
        for curve in curves:
            for p in curve:
                out.write("v %.17g %.17g %.17g\n" % tuple(p))
        first = 1
        for curve in curves:
            out.write("l " + " ".join(str(first + i) for i in range(len(curve))) + "\n")
            first += len(curve)


def test_crossings_of_two_sections_are_the_tools(tool, tmp_path):
    path = scan_path(BUNNY)
    curves = []
    for axis in ("x", "y"):
        tool("contours", path, "--axis", axis, "--count", "1", "--output", tmp_path / f"{axis}.obj")
        curves += read_polylines(tmp_path / f"{axis}.obj")
    write_polylines(tmp_path / "both.obj", curves)
    expected = tool("crossings", path, tmp_path / "both.obj", "--relax")
    report = moxmesh.crossings(moxmesh.load(path), curves, relax=True)
    for key in ("curves", "pieces", "crossings", "points snapped"):
        assert report[key] == expected[key], key
    assert report["crossings"] > 0 and report["pieces"] == len(report["piece list"])
    length = sum(np.linalg.norm(np.diff(c, axis=0), axis=1).sum() for c in curves)
    pieces = sum(np.linalg.norm(np.diff(c, axis=0), axis=1).sum() for c in report["piece list"])
    assert abs(pieces - length) < 1e-6 * length


def test_crossings_refuses_a_curve_that_is_not_one():
    mesh = moxmesh.Mesh(*grid())
    with pytest.raises(ValueError, match="n x 3"):
        moxmesh.crossings(mesh, [np.zeros((3, 2))])
    with pytest.raises(ValueError, match="fewer than two"):
        moxmesh.crossings(mesh, [np.array([[1.0, 1.0, 0.0], [1.0, 1.0, 0.0]])])
