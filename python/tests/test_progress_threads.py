"""Long operators report progress, stop on Ctrl-C or an exception from the
callback with their work kept, and run in threads on distinct meshes."""
import signal
import threading
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import moxmesh
from conftest import ELEPHANT, scan_path


def test_decimate_reports_rising_fractions():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    seen = []
    moxmesh.decimate(mesh, triangles=1000, progress=lambda fraction, text: seen.append(fraction))
    assert len(seen) > 1 and all(0.0 <= f <= 1.0 for f in seen)
    assert seen == sorted(seen)


class Stop(Exception):
    pass


def stop_at(fraction, error):
    def progress(done, text):
        if done >= fraction:
            if error is KeyboardInterrupt:
                signal.raise_signal(signal.SIGINT)  # what a Ctrl-C does
            else:
                raise error("stopped by the callback")

    return progress


@pytest.mark.parametrize("error", [KeyboardInterrupt, Stop])
def test_a_stopped_decimation_keeps_its_contractions_and_raises(error):
    mesh = moxmesh.load(scan_path(ELEPHANT))
    before = mesh.n_faces
    with pytest.raises(error):
        moxmesh.decimate(mesh, triangles=500, progress=stop_at(0.3, error))
    assert 500 < mesh.n_faces < before
    stopped = mesh.n_faces
    assert mesh.info()["triangles"] == stopped  # the mesh is whole and usable
    moxmesh.decimate(mesh, triangles=500)
    assert mesh.n_faces < stopped


@pytest.mark.parametrize("error", [KeyboardInterrupt, Stop])
def test_a_stopped_smoothing_keeps_the_passes_made(error):
    mesh = moxmesh.load(scan_path(ELEPHANT))
    start = mesh.vertices
    with pytest.raises(error):
        moxmesh.smooth(mesh, passes=10, progress=stop_at(0.2, error))
    one = moxmesh.load(scan_path(ELEPHANT))
    moxmesh.smooth(one, passes=2)
    # Passes 0 and 1 ran before the stop at 2 of 10.
    assert np.array_equal(mesh.vertices, one.vertices) and not np.array_equal(start, one.vertices)


def decimated(V, F):
    mesh = moxmesh.Mesh(V, F)
    report = moxmesh.decimate(mesh, triangles=800)
    return report["collapses"], mesh.vertices, mesh.faces


def test_threads_decimating_distinct_meshes_match_one_by_one():
    scan = moxmesh.load(scan_path(ELEPHANT))
    V, F = scan.vertices, scan.faces
    alone = decimated(V, F)
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda _: decimated(V, F), range(8)))
    for collapses, W, G in results:
        assert collapses == alone[0] and np.array_equal(W, alone[1]) and np.array_equal(G, alone[2])


def test_a_mesh_in_use_by_another_thread_is_refused_not_raced():
    mesh = moxmesh.load(scan_path(ELEPHANT))
    other = moxmesh.load(scan_path(ELEPHANT))
    inside, release = threading.Event(), threading.Event()

    def progress(fraction, text):
        if not inside.is_set():
            inside.set()
            release.wait(10)

    worker = threading.Thread(target=lambda: moxmesh.decimate(mesh, triangles=1000, progress=progress))
    worker.start()
    try:
        assert inside.wait(10)
        with pytest.raises(RuntimeError, match="in use"):
            mesh.info()
        with pytest.raises(RuntimeError, match="in use"):
            moxmesh.smooth(mesh)
        assert other.info()["triangles"] == 4463  # another mesh runs meanwhile
    finally:
        release.set()
        worker.join()
    assert mesh.n_faces <= 1000
