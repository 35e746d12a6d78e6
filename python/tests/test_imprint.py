"""imprint gives what the tool gives, and cuts the bunny in two along a loop."""
import pytest

import moxmesh
from conftest import scan_path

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
