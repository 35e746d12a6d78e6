"""imprint gives what the tool gives, by a plane or by polylines, and cuts the
bunny in two along a loop."""
import numpy as np
import pytest

import moxmesh
from conftest import bunny_loop, scan_path

BUNNY = "cgal/data/meshes/bunny00.off"


def test_imprint_does_what_the_tool_does(tool):
    path = scan_path(BUNNY)
    expected = tool("imprint", path, "--plane", "0,0,0,0,1,0", "--slice")
    mesh = moxmesh.load(path)
    report = moxmesh.imprint(mesh, (0, 0, 0), (0, 1, 0), slice=True)
    for key in ("vertices added", "triangles added", "triangles replaced", "path vertices",
                "components before", "components after", "holes before", "holes after"):
        assert report[key] == expected[key], key
    assert report["components after"] == 2 and report["holes after"] == 2


def test_imprint_refuses_bad_planes():
    mesh = moxmesh.load(scan_path(BUNNY))
    with pytest.raises(ValueError):
        moxmesh.imprint(mesh, (0, 0), (0, 1, 0))
    with pytest.raises(ValueError):
        moxmesh.imprint(mesh, (0, 0, 0), (0, 0, 0))
    with pytest.raises(RuntimeError):
        moxmesh.imprint(mesh, (9, 9, 9), (1, 0, 0))


@pytest.mark.parametrize("direction", [None, "0,1,0"])
def test_imprint_of_polylines_is_the_tools(tool, tmp_path, direction):
    path = scan_path(BUNNY)
    points = bunny_loop()
    np.savetxt(tmp_path / "loop.txt", points)
    along = ["--direction", direction] if direction else []
    expected = tool("imprint", path, "--polyline", tmp_path / "loop.txt", *along, "--slice")
    mesh = moxmesh.load(path)
    before = mesh.vertices
    d = tuple(map(float, direction.split(","))) if direction else None
    report = moxmesh.imprint(mesh, polylines=[points], direction=d, slice=True)
    for key in ("vertices added", "triangles added", "triangles replaced", "paths", "path vertices",
                "components after", "holes after"):
        assert report[key] == expected[key], key
    assert report["path length"] == pytest.approx(expected["path length"], rel=1e-7)
    assert report["components after"] == 2
    # The imprint adds vertices on the curve; the old ones stay where they were (but for
    # the odd one a sliver removal takes).
    kept = set(map(tuple, mesh.vertices))
    assert sum(tuple(v) not in kept for v in before) <= len(before) // 1000


def test_imprint_refuses_bad_polylines():
    mesh = moxmesh.load(scan_path(BUNNY))
    loop = bunny_loop()
    for bad in ({"polylines": np.zeros((4, 2))}, {"polylines": []}, {"polylines": loop, "direction": (0, 0, 0)},
                {"polylines": loop, "point": (0, 0, 0), "normal": (0, 1, 0)}, {"direction": (0, 1, 0)}, {}):
        with pytest.raises(ValueError):
            moxmesh.imprint(mesh, **bad)
    far = loop + (0.0, 50.0, 0.0)
    with pytest.raises(RuntimeError, match="does not map"):
        moxmesh.imprint(mesh, polylines=far, direction=(1, 0, 0))
    assert len(moxmesh.load(scan_path(BUNNY)).vertices) == len(mesh.vertices)
