"""smooth_implicit, band and sharpen: the tool's figures on a scan, held holes,
a stop from the progress callback that leaves the mesh unmoved."""
import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, scan_path

close = lambda a, b, rel=1e-8: a == pytest.approx(b, rel=rel, abs=1e-12)


@pytest.mark.parametrize("options,flags", [
    (dict(), []),
    (dict(operator="curvature-flow", time_step=50, volume_preserve=True),
     ["--operator", "curvature-flow", "--time-step", 50, "--volume-preserve"]),
    (dict(time_step=1, boundary=True), ["--time-step", 1, "--boundary", "on"]),
])
def test_smooth_implicit_gives_the_tools_figures(tool, options, flags):
    path = scan_path(ELEPHANT)
    expected = tool("smooth-implicit", path, *flags)
    mesh = moxmesh.load(path)
    report = moxmesh.smooth_implicit(mesh, **options)
    for key in ("vertices", "iterations_x", "iterations_y", "iterations_z", "boundary", "volume_preserve"):
        assert report[key] == expected[key], key
    for key in ("max_deviation", "box_diagonal", "volume_before", "volume_after"):
        assert close(report[key], expected[key]), key


def test_smooth_implicit_holds_the_holes_and_bounds_the_move():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    before = mesh.vertices
    border = np.unique(np.concatenate([h["vertices"] for h in moxmesh.holes(mesh)["hole list"]]))
    report = moxmesh.smooth_implicit(mesh, time_step=20)
    moved = np.linalg.norm(mesh.vertices - before, axis=1)
    assert moved.max() == pytest.approx(report["max_deviation"])
    assert 0 < moved.max() < 0.1 * report["box_diagonal"]
    assert (moved[border] == 0).all()


def test_smooth_implicit_stopped_by_the_callback_leaves_the_mesh_unmoved():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    before = mesh.vertices

    def stop(fraction, text):
        raise KeyboardInterrupt

    with pytest.raises(KeyboardInterrupt):
        moxmesh.smooth_implicit(mesh, time_step=1000, progress=stop)
    assert (mesh.vertices == before).all()
    with pytest.raises(ValueError):
        moxmesh.smooth_implicit(mesh, operator="coons")
    # The hole loops' short segments make this system too stiff for 500
    # iterations: an error, the mesh unmoved.
    with pytest.raises(ValueError, match="500 iterations"):
        moxmesh.smooth_implicit(mesh, time_step=10, boundary=True)
    assert (mesh.vertices == before).all()


def test_band_distances_are_those_to_the_reported_segments():
    path = scan_path(ELEPHANT)
    mesh = moxmesh.load(path)
    V = mesh.vertices
    line = V[[10, 200, 400]]
    report = moxmesh.band(mesh, polyline=line, radius=0.05)
    assert report["vertices_selected"] == len(report["vertices"]) > 0
    assert report["distances"].max() <= 0.05
    # Each distance is the one to the segment and parameter reported.
    a, b = line[report["segments"]], line[report["segments"] + 1]
    foot = a + (b - a) * report["parameters"][:, None]
    assert np.allclose(np.linalg.norm(V[report["vertices"]] - foot, axis=1), report["distances"])
    with pytest.raises(ValueError):
        moxmesh.band(mesh, polyline=line)


def test_sharpen_puts_the_path_on_its_target():
    from conftest import grid
    V, F = grid(12)
    mesh = moxmesh.Mesh(V, F)
    path = np.arange(12 * 6 + 2, 12 * 6 + 9)
    report = moxmesh.sharpen(mesh, path, shift=(0, 0, 1), radius=3)
    assert report["region_vertices"] > len(path)
    assert np.allclose(mesh.vertices[path], V[path] + [0, 0, 1])
    far = np.linalg.norm(V[:, :2] - V[path][:, :2].mean(axis=0), axis=1) > 6
    assert (mesh.vertices[far] == V[far]).all()
