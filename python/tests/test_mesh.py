"""Mesh from arrays and files: exact round trips, the formats library's
reader and writer against meshio, and refused input that changes nothing."""
import gzip
import os

import meshio
import numpy as np
import pytest

import moxmesh
from conftest import DRAGON_SMALL, ELEPHANT, arrays_of, grid, scan_path, square


def test_arrays_round_trip_exactly_on_a_real_scan():
    source = meshio.read(scan_path(ELEPHANT))
    V, F = source.points, source.cells_dict["triangle"]
    mesh = moxmesh.Mesh(V, F)
    W, G = mesh.arrays(keep_numbering=True)
    assert W.dtype == np.float64 and G.dtype == np.int64
    assert np.array_equal(W, V) and np.array_equal(G, F)
    assert np.array_equal(mesh.vertices, V) and np.array_equal(mesh.faces, F)
    assert (mesh.n_vertices, mesh.n_faces) == (len(V), len(F))


@pytest.mark.parametrize("vertex_dtype", [np.float64, np.float32])
@pytest.mark.parametrize("face_dtype", [np.int64, np.int32, np.uint32, np.int16])
def test_any_float_and_integer_dtype_is_taken_as_is(vertex_dtype, face_dtype):
    V, F = grid()
    mesh = moxmesh.Mesh(V.astype(vertex_dtype), F.astype(face_dtype))
    assert np.array_equal(mesh.vertices, V.astype(vertex_dtype).astype(np.float64))
    assert np.array_equal(mesh.faces, F)


def test_non_contiguous_arrays_are_read_by_their_strides():
    V, F = grid()
    mesh = moxmesh.Mesh(np.asfortranarray(V), F[:, [0, 1, 2]][::1].T.copy().T)
    assert np.array_equal(mesh.vertices, V)
    every_other = moxmesh.Mesh(np.repeat(V, 2, axis=0)[::2], F)
    assert np.array_equal(every_other.vertices, V)


def test_compact_rows_leave_out_points_no_face_uses():
    mesh = moxmesh.load(scan_path(DRAGON_SMALL))
    info = mesh.info()
    assert info["isolated vertices"] > 0
    V, F = mesh.arrays(keep_numbering=True)
    used = np.unique(F)
    assert len(V) == info["vertex numbers"] and len(mesh.vertices) == info["vertices"] == len(used)
    assert np.array_equal(mesh.vertices, V[used])
    # The compact faces name the same positions as the mesh's own numbering.
    assert np.array_equal(mesh.vertices[mesh.faces], V[F])


def test_load_keeps_the_file_numbering_as_meshio_reads_it(tmp_path):
    path = scan_path(DRAGON_SMALL)
    plain = tmp_path / "dragon.ply"
    plain.write_bytes(gzip.decompress(open(path, "rb").read()))
    expected = meshio.read(str(plain))
    V, F = moxmesh.load(path).arrays(keep_numbering=True)
    # The file holds floats; meshio keeps them as float32, we widen them.
    assert np.array_equal(V.astype(expected.points.dtype), expected.points)
    assert np.array_equal(F, expected.cells_dict["triangle"])


@pytest.mark.parametrize("extension", ["ply", "obj", "off", "ply.gz"])
def test_saved_mesh_reads_back_the_same_in_meshio(tmp_path, extension):
    mesh = moxmesh.load(scan_path(DRAGON_SMALL))
    path = tmp_path / f"out.{extension}"
    mesh.save(str(path))
    if extension.endswith(".gz"):
        back = moxmesh.load(str(path))
        W, G = back.arrays(keep_numbering=True)
    else:
        back = meshio.read(str(path))
        W, G = back.points, back.cells_dict["triangle"]
    assert np.array_equal(W, mesh.vertices) and np.array_equal(G, mesh.faces)


def test_save_keep_numbering_writes_every_point(tmp_path):
    mesh = moxmesh.load(scan_path(DRAGON_SMALL))
    V, F = mesh.arrays(keep_numbering=True)
    path = str(tmp_path / "all.ply")
    mesh.save(path, keep_numbering=True, binary=False)
    back = meshio.read(path)
    assert np.array_equal(back.points, V) and np.array_equal(back.cells_dict["triangle"], F)


BAD_ARRAYS = [
    ("vertices 1-D", np.zeros(9), np.array([[0, 1, 2]]), "n x 3"),
    ("vertices n x 2", np.zeros((3, 2)), np.array([[0, 1, 2]]), "n x 3"),
    ("faces n x 4", np.eye(4, 3), np.array([[0, 1, 2, 3]]), "n x 3"),
    ("integer vertices", np.zeros((3, 3), dtype=int), np.array([[0, 1, 2]]), "floating-point"),
    ("float faces", np.eye(3), np.array([[0.0, 1.0, 2.0]]), "integer"),
    ("bool faces", np.eye(3), np.array([[True, False, True]]), "integer"),
    ("strings", np.array([["a", "b", "c"]] * 3), np.array([[0, 1, 2]]), "floating-point"),
    ("NaN position", np.array([[0, 0, 0], [1, np.nan, 0], [0, 1, 0.0]]), np.array([[0, 1, 2]]), "row 1"),
    ("infinite position", np.array([[0, 0, 0], [1, 0, 0], [0, np.inf, 0.0]]), np.array([[0, 1, 2]]), "row 2"),
    ("corner -1", np.eye(3), np.array([[0, 1, 2], [0, -1, 2]]), "faces row 1"),
    ("corner = n", np.eye(3), np.array([[0, 1, 3]]), "outside 0..2"),
    ("corner beyond int", np.eye(3), np.array([[0, 1, 2**40]]), "outside 0..2"),
]


@pytest.mark.parametrize("what,V,F,message", BAD_ARRAYS, ids=[c[0] for c in BAD_ARRAYS])
def test_bad_arrays_raise_value_error_naming_the_fault(what, V, F, message):
    with pytest.raises(ValueError, match=message):
        moxmesh.Mesh(V, F)


def test_a_broken_file_raises_os_error_with_file_and_line(tmp_path):
    path = tmp_path / "broken.off"
    path.write_text("OFF\n3 1 0\n0 0 0\n1 zero 0\n0 1 0\n3 0 1 2\n")
    with pytest.raises(OSError, match=r"broken\.off:4"):
        moxmesh.load(str(path))
    with pytest.raises(OSError, match="missing.ply"):
        moxmesh.load(str(tmp_path / "missing.ply"))


def test_a_failed_save_raises_os_error_and_leaves_no_file(tmp_path):
    mesh = moxmesh.Mesh(*square())
    with pytest.raises(OSError, match="no-such-folder"):
        mesh.save(str(tmp_path / "no-such-folder" / "out.ply"))
    with pytest.raises(OSError, match=r"out\.xyz"):
        mesh.save(str(tmp_path / "out.xyz"))
    assert list(tmp_path.iterdir()) == []


REFUSED_CALLS = [
    ("decimate two criteria", ValueError, lambda m: moxmesh.decimate(m, percent=10, triangles=5)),
    ("decimate percent > 100", ValueError, lambda m: moxmesh.decimate(m, percent=120)),
    ("decimate negative count", ValueError, lambda m: moxmesh.decimate(m, triangles=-1)),
    ("decimate deviation with length", ValueError, lambda m: moxmesh.decimate(m, type="length", deviation=0.1)),
    ("decimate negative angle", ValueError, lambda m: moxmesh.decimate(m, min_angle=-1)),
    ("decimate unknown type", ValueError, lambda m: moxmesh.decimate(m, type="random")),
    ("decimate selection row", ValueError, lambda m: moxmesh.decimate(m, selection=[0, 1, 50])),
    ("decimate selection floats", ValueError, lambda m: moxmesh.decimate(m, selection=[0.5])),
    ("decimate selection 2-D", ValueError, lambda m: moxmesh.decimate(m, selection=[[0, 1]])),
    ("smooth unknown operator", ValueError, lambda m: moxmesh.smooth(m, operator="taubin")),
    ("smooth intensity", ValueError, lambda m: moxmesh.smooth(m, intensity=150)),
    ("smooth negative passes", ValueError, lambda m: moxmesh.smooth(m, passes=-2)),
    ("smooth ball of three", ValueError, lambda m: moxmesh.smooth(m, ball=(0, 0, 1))),
    ("smooth ball NaN", ValueError, lambda m: moxmesh.smooth(m, ball=(0, 0, np.nan, 1))),
    ("smooth empty ball", ValueError, lambda m: moxmesh.smooth(m, ball=(100, 100, 100, 1))),
    ("smooth boundary word", ValueError, lambda m: moxmesh.smooth(m, boundary="maybe")),
    ("smooth selection row", ValueError, lambda m: moxmesh.smooth(m, selection=[-1])),
    ("curve row", ValueError, lambda m: moxmesh.curve(m, [0, 36])),
    ("curve empty", ValueError, lambda m: moxmesh.curve(m, [])),
    ("decimate fractional count", TypeError, lambda m: moxmesh.decimate(m, triangles=1.5)),
    ("decimate huge count", ValueError, lambda m: moxmesh.decimate(m, triangles=2**40)),
    ("decimate percent word", TypeError, lambda m: moxmesh.decimate(m, percent="half")),
    ("smooth boundary None", TypeError, lambda m: moxmesh.smooth(m, boundary=None)),
    ("smooth ball and selection", ValueError, lambda m: moxmesh.smooth(m, ball=(0, 0, 0, 9), selection=[1])),
]


@pytest.mark.parametrize("what,error,call", REFUSED_CALLS, ids=[c[0] for c in REFUSED_CALLS])
def test_a_refused_call_raises_and_changes_nothing(what, error, call):
    mesh = moxmesh.Mesh(*grid())
    before = arrays_of(mesh)
    with pytest.raises(error):
        call(mesh)
    after = mesh.arrays(keep_numbering=True)
    assert np.array_equal(after[0], before[0]) and np.array_equal(after[1], before[1])
