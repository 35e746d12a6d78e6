"""Each function on a real scan gives the counts and figures of the same
subcommand of the tool, in the rows of the mesh's arrays."""
import numpy as np
import pytest

import moxmesh
from conftest import DRAGON_SMALL, ELEPHANT, PIG, grid, scan_path, square

# Figures the tool prints with %.9g (or %.6g in tables of holes).
close = lambda a, b, rel=1e-8: a == pytest.approx(b, rel=rel, abs=1e-12)


@pytest.mark.parametrize("name", [DRAGON_SMALL, PIG])
def test_info_is_the_tools_report(tool, name):
    path = scan_path(name)
    expected = tool("info", path, "--intersections")
    assert moxmesh.load(path).info(intersections=True) == expected
    assert moxmesh.info(moxmesh.load(path)) == tool("info", path)


def test_info_of_arrays_has_no_file():
    info = moxmesh.Mesh(*square()).info()
    assert info["file"] is None and info["holes"] == 1 and info["free edges"] == 4


def test_repair_reports_what_the_tool_reports(tool, tmp_path):
    path = scan_path(DRAGON_SMALL)
    expected = tool("repair", path, "--output", tmp_path / "fixed.ply")
    mesh = moxmesh.load(path)
    report = moxmesh.repair(mesh)
    for key, value in expected.items():
        if key in ("file", "written") or key.endswith("seconds"):
            continue
        assert report[key] == value, key
    assert report["found: non-manifold edges"] > 0 and report["left: non-manifold edges"] == 0
    assert mesh.info()["non-manifold edges"] == 0


def test_repair_map_follows_every_face_to_its_row():
    V, F = moxmesh.load(scan_path(DRAGON_SMALL)).arrays()
    mesh = moxmesh.Mesh(V, F)
    report = moxmesh.repair(mesh)
    kept = report["triangle map"]
    assert len(kept) == len(F) and (kept >= 0).sum() == mesh.n_faces
    assert report["vertices repair: vertices split"] > 0
    # A kept face, re-created on split vertices or not, has its corners where they were.
    W, G = mesh.vertices, mesh.faces
    survivors = np.flatnonzero(kept >= 0)
    assert np.array_equal(W[G[kept[survivors]]], V[F[survivors]])
    assert len(np.unique(kept[survivors])) == len(survivors)


def test_holes_are_the_tools_holes_with_their_vertex_rows(tool, tmp_path):
    path = scan_path(ELEPHANT)
    expected = tool("holes", path, "--output", tmp_path / "holes.obj")
    mesh = moxmesh.load(path)
    report = moxmesh.holes(mesh)
    for key in ("triangles", "holes", "free edges on holes"):
        assert report[key] == expected[key]
    V, F = mesh.vertices, mesh.faces
    edges = {tuple(e) for e in np.concatenate([F[:, [0, 1]], F[:, [1, 2]], F[:, [2, 0]]])}
    for hole, want in zip(report["hole list"], expected["hole list"]):
        assert hole["edges"] == want["edges"] == len(hole["vertices"])
        assert close(hole["perimeter"], want["perimeter"], 1e-5)
        assert np.allclose(hole["box min"], want["box min"], rtol=1e-5, atol=1e-6)
        assert np.allclose(hole["box max"], want["box max"], rtol=1e-5, atol=1e-6)
        loop = hole["vertices"]
        steps = np.linalg.norm(V[np.roll(loop, -1)] - V[loop], axis=1)
        assert close(steps.sum(), hole["perimeter"])
        # Each step runs along an edge in the direction it has in its face, and only one face has it.
        for a, b in zip(loop, np.roll(loop, -1)):
            assert (a, b) in edges and (b, a) not in edges


@pytest.mark.parametrize("options,flags", [
    (dict(triangles=1500), ["--triangles", 1500]),
    (dict(triangles=1500, boundary_quadrics=False), ["--triangles", 1500, "--no-boundary-quadrics"]),
    (dict(triangles=1500, min_angle=10), ["--triangles", 1500, "--min-angle", 10]),
    (dict(percent=30, freeze_boundary=True), ["--percent", 30, "--freeze-boundary"]),
    (dict(type="length", edge_length=0.02), ["--type", "length", "--edge-length", 0.02]),
    (dict(deviation=0.001), ["--deviation", 0.001]),
    (dict(triangles=1500, outside=True), ["--triangles", 1500, "--outside"]),
])
def test_decimate_gives_the_tools_counts(tool, options, flags):
    path = scan_path(ELEPHANT)
    expected = tool("decimate", path, *flags)
    mesh = moxmesh.load(path)
    report = moxmesh.decimate(mesh, **options)
    assert report["decimator"] == expected["decimator"]
    for key in ("triangles before", "vertices before", "triangles after", "vertices after", "collapses",
                "boundary quadrics", "minimum angle (degrees)"):
        assert report.get(key) == expected.get(key), key
    assert (mesh.n_faces, mesh.n_vertices) == (expected["triangles after"], expected["vertices after"])


def test_decimate_stays_near_the_scan_and_maps_its_faces():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    V0, F0 = mesh.vertices, mesh.faces
    diagonal = mesh.info()["box diagonal"]
    report = moxmesh.decimate(mesh, triangles=1500)
    V, F = mesh.vertices, mesh.faces
    # Every vertex left lies near the original surface, sampled at its vertices and face centres.
    samples = np.concatenate([V0, V0[F0].mean(axis=1)])
    nearest = np.sqrt(((V[:, None, :] - samples[None, :, :]) ** 2).sum(axis=2)).min(axis=1)
    assert nearest.max() < 0.02 * diagonal
    kept = report["triangle map"]
    assert len(kept) == len(F0) and sorted(kept[kept >= 0]) == list(range(len(F)))


def test_decimate_a_selection_touches_only_its_faces(tool, tmp_path):
    path = scan_path(ELEPHANT)
    mesh = moxmesh.load(path)
    V0, F0 = mesh.vertices, mesh.faces
    selected = np.flatnonzero(V0[F0].mean(axis=1)[:, 0] > 0.1)  # the faces on one side
    (tmp_path / "sel.txt").write_text(" ".join(str(r + 1) for r in selected))
    expected = tool("decimate", path, "--selection", tmp_path / "sel.txt", "--percent", 40)
    report = moxmesh.decimate(mesh, percent=40, selection=selected)
    for key in ("triangles after", "vertices after", "collapses", "selected triangles left"):
        assert report[key] == expected[key], key
    # The selected faces left are those whose corners were all corners of the selection
    # (a fresh scan without isolated points: its own numbering is its rows).
    left = report["selection after"]
    assert len(left) == report["selected triangles left"]
    own_faces = mesh.arrays(keep_numbering=True)[1]
    assert np.isin(own_faces[left], np.unique(F0[selected])).all()
    assert (report["triangle map"][selected] >= 0).sum() >= len(left) - len(selected)


@pytest.mark.parametrize("options,flags", [
    (dict(), []),
    (dict(operator="coons", intensity=80, passes=3, boundary=True), ["--operator", "coons", "--intensity", 80,
                                                                    "--passes", 3, "--boundary", "on"]),
    (dict(ball=(0.0, 0.0, 0.0, 0.25)), ["--selection", "0,0,0,0.25"]),
])
def test_smooth_gives_the_tools_figures(tool, options, flags):
    path = scan_path(ELEPHANT)
    expected = tool("smooth", path, *flags)
    mesh = moxmesh.load(path)
    report = moxmesh.smooth(mesh, **options)
    for key in ("passes", "boundary", "vertices_listed", "vertices_moved"):
        assert report[key] == expected[key], key
    for key in ("mean_move", "max_move", "box_diagonal", "roughness_before", "roughness_after"):
        assert close(report[key], expected[key]), key


def test_smooth_moves_points_a_bounded_distance_and_keeps_the_border():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    before = mesh.vertices
    border = np.unique(np.concatenate([h["vertices"] for h in moxmesh.holes(mesh)["hole list"]]))
    report = moxmesh.smooth(mesh, passes=5)
    moved = np.linalg.norm(mesh.vertices - before, axis=1)
    assert moved.max() == pytest.approx(report["max_move"])
    assert moved.max() < 0.02 * report["box_diagonal"]
    assert report["roughness_after"] < report["roughness_before"]
    assert (moved[border] == 0).all()


def test_smooth_a_selection_of_rows_moves_only_them():
    V, F = grid(8)
    mesh = moxmesh.Mesh(V, F)
    rows = np.array([27, 28, 35, 36])
    report = moxmesh.smooth(mesh, selection=rows, passes=2)
    moved = np.flatnonzero(np.linalg.norm(mesh.vertices - V, axis=1) > 0)
    assert report["vertices_listed"] == 4 and set(moved) <= set(rows) and len(moved) > 0


def test_curvature_per_vertex_matches_the_tools_figures(tool, tmp_path):
    path = scan_path(ELEPHANT)
    expected = tool("curvature", path)
    report = moxmesh.curvature(moxmesh.load(path))
    assert report["mean"].shape == report["gaussian"].shape == (expected["vertices"],)
    for name in ("mean", "gaussian"):
        values = np.sort(report[name])
        assert close(values[0], expected[name + "_min"]) and close(values[-1], expected[name + "_max"])
        assert close(values[len(values) // 2], expected[name + "_median"])
        for key in ("_min", "_max", "_median", "_focus_position", "_focus_range"):
            assert close(report[name + key], expected[name + key], 1e-7), name + key


def test_curvature_of_a_sphere_is_about_one_over_r():
    # An octahedron pushed out to the unit sphere, split four times.
    V = np.array([[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]], dtype=float)
    F = np.array([[0, 2, 4], [2, 1, 4], [1, 3, 4], [3, 0, 4], [2, 0, 5], [1, 2, 5], [3, 1, 5], [0, 3, 5]])
    for _ in range(4):
        V, F = split(V, F)
    report = moxmesh.curvature(moxmesh.Mesh(V, F))
    assert np.median(np.abs(report["mean"])) == pytest.approx(1.0, rel=0.1)
    assert np.median(report["gaussian"]) == pytest.approx(1.0, rel=0.15)


def split(V, F):
    middle = {}
    V = list(V)

    def mid(a, b):
        key = (min(a, b), max(a, b))
        if key not in middle:
            p = (V[a] + V[b]) / 2
            V.append(p / np.linalg.norm(p))
            middle[key] = len(V) - 1
        return middle[key]

    out = []
    for a, b, c in F:
        ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
        out += [[a, ab, ca], [ab, b, bc], [ca, bc, c], [ab, bc, ca]]
    return np.array(V), np.array(out)


def test_self_intersections_are_the_tools_pairs_in_face_rows(tool):
    path = scan_path(PIG)
    expected = tool("selfintersect", path)
    pairs = moxmesh.self_intersections(moxmesh.load(path))
    assert pairs.shape == (expected["self-intersecting pairs"], 2) and pairs.dtype == np.int64
    assert np.array_equal(pairs + 1, np.array(expected["pairs"]))


def test_self_intersections_use_compact_rows_after_an_edit():
    # Two crossing squares; deleting faces first shifts the rows.
    V, F = square()
    crossing = V[:, [0, 2, 1]] + [0, 0.5, -0.5]
    mesh = moxmesh.Mesh(np.concatenate([V, crossing]), np.concatenate([F, F + 4]))
    pairs = moxmesh.self_intersections(mesh)
    assert len(pairs) > 0 and (pairs[:, 0] < 2).all() and (pairs[:, 1] >= 2).all()
    assert (moxmesh.self_intersections(moxmesh.Mesh(V, F)).shape == (0, 2))


@pytest.mark.parametrize("rows", [[0, 1, 2], [0, 1, 2, 0], [0, 500, 1000]])
def test_curve_reports_what_the_tool_reports(tool, tmp_path, rows):
    path = scan_path(ELEPHANT)
    expected = tool("curve", path, "--vertices", ",".join(str(r + 1) for r in rows), "--output", tmp_path / "c.obj")
    mesh = moxmesh.load(path)
    report = moxmesh.curve(mesh, rows)
    for key in ("points", "closed", "regular", "pairs without a common triangle"):
        assert report[key] == expected[key], key
    assert close(report["length"], expected["length"])
    assert np.array_equal(report["positions"], mesh.vertices[rows])
