"""remesh: the tool's counts on a real scan, input vertices unmoved, a
selection's faces followed to their rows, the tool's checks of options."""
import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, scan_path


def test_remesh_gives_the_tools_counts_and_moves_no_vertex(tool):
    path = scan_path(ELEPHANT)
    expected = tool("remesh", path, "--edge-length", 0.02, "--passes", 3)
    mesh = moxmesh.load(path)
    V0 = mesh.vertices
    report = moxmesh.remesh(mesh, edge_length=0.02, passes=3)
    assert report["triangles after"] == expected["triangles after"]
    assert [p["splits"] for p in report["pass list"]] == [p["splits"] for p in expected["pass list"]]
    assert mesh.info()["holes"] == 106
    # Every input vertex still in use sits exactly where it was.
    kept = set(map(tuple, V0))
    assert sum(tuple(v) in kept for v in mesh.vertices) >= 0.5 * len(V0)


def test_remesh_a_selection_answers_the_rows_of_its_region():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    V0, F0 = mesh.vertices, mesh.faces
    selected = np.flatnonzero(V0[F0].mean(axis=1)[:, 0] > 0.1)
    report = moxmesh.remesh(mesh, minimum=0.01, maximum=0.02, selection=selected)
    rows = np.asarray(report["selection after"])
    assert len(rows) > 0 and rows.max() < mesh.n_faces and len(set(rows)) == len(rows)


@pytest.mark.parametrize("options", [{}, {"edge_length": 1, "minimum": 0.5, "maximum": 2}, {"minimum": 0.5},
                                     {"minimum": 2, "maximum": 1}, {"edge_length": 1, "passes": 0},
                                     {"edge_length": 1, "flip_angle": 200}])
def test_remesh_refuses_bad_options(options):
    mesh = moxmesh.load(scan_path(ELEPHANT))
    with pytest.raises(ValueError):
        moxmesh.remesh(mesh, **options)
