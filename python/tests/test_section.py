"""section(): the planar section between two points, beside the tool's."""
import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, scan_path

BUNNY = "cgal/data/meshes/bunny00.off"


def test_section_between_two_vertices_is_the_tools(tool):
    path = scan_path(BUNNY)
    expected = tool("section", path, "--from", 101, "--to", 20001)
    report = moxmesh.section(moxmesh.load(path), 100, 20000, keep_numbering=True)
    assert report["section"] == expected["section"] == "found"
    assert report["arcs"] == expected["arcs"] == 2
    for arc, row in zip(report["arc list"], expected["arc list"]):
        assert len(arc["points"]) == row["points"]
        assert arc["length"] == pytest.approx(row["length"], rel=1e-5)
        # Each arc runs from the start vertex to the end vertex.
        assert arc["vertices"][0] == 100 and arc["vertices"][-1] == 20000
        steps = np.linalg.norm(np.diff(arc["points"], axis=0), axis=1)
        assert steps.sum() == pytest.approx(arc["length"])


def test_section_across_holes_and_bad_arguments():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    vertices = mesh.vertices
    report = moxmesh.section(mesh, vertices[0], vertices[len(vertices) // 2])
    assert report["holes"] > 0
    assert report["section"] in ("found", "failed", "the end lies on another loop")
    with pytest.raises(ValueError):
        moxmesh.section(mesh, -1, 3)
    with pytest.raises(ValueError):
        moxmesh.section(mesh, 0, "3")
    with pytest.raises(ValueError):
        moxmesh.section(mesh, 0, 5, direction=(0, 0))
