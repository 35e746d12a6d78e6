"""regularize(): picked vertex rows joined into curves that follow the mesh,
as `moxmesh regularize` joins them."""
import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, grid, scan_path


def test_regularize_is_the_tools_report(tool):
    path = scan_path(ELEPHANT)
    expected = tool("regularize", path, "--vertices", "1,1001,2001", "--closed")
    got = moxmesh.regularize(moxmesh.load(path), [0, 1000, 2000], closed=True, keep_numbering=True)
    assert [p["join"] for p in got["pair list"]] == [p["join"] for p in expected["pair list"]]
    assert got["curves"] == expected["curves"] and got["pairs"] == 3
    assert got["total length"] == pytest.approx(expected["total length"], rel=1e-8)
    assert sum(len(c) for c in got["curve positions"]) > 3


def test_regularize_on_a_grid_passes_through_the_rows():
    mesh = moxmesh.Mesh(*grid())
    report = moxmesh.regularize(mesh, [0, 20, 35])
    assert report["pairs"] == 2
    first, last = report["curve positions"][0][0], report["curve positions"][-1][-1]
    assert np.allclose(first, mesh.vertices[0]) and np.allclose(last, mesh.vertices[35])
    with pytest.raises(ValueError):
        moxmesh.regularize(mesh, [0, 10_000])
