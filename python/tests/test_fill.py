"""fill: the vertex rows on one side of vertex-path curves."""
import numpy as np
import pytest

import moxmesh
from conftest import grid

N = 11


def row(i, j):
    return j * N + i


def square_loop():
    """The square (3, 3)-(7, 7) along grid edges, counter-clockwise seen from +z."""
    path = [row(i, 3) for i in range(3, 7)] + [row(7, j) for j in range(3, 7)]
    path += [row(i, 7) for i in range(7, 3, -1)] + [row(3, j) for j in range(7, 3, -1)]
    return path + [row(3, 3)]


def inside_square(rows):
    i, j = np.asarray(rows) % N, np.asarray(rows) // N
    return (i >= 3) & (i <= 7) & (j >= 3) & (j <= 7)


def test_the_two_sides_of_a_loop_split_the_grid():
    mesh = moxmesh.Mesh(*grid(N))
    left = moxmesh.fill(mesh, [square_loop()], side="left")
    right = moxmesh.fill(mesh, [square_loop()], side="right")
    # 9 inside and the 14 loop vertices they touch (not the corners (3, 3), (7, 7)).
    assert left["selected vertices"] == len(left["selected"]) == 23
    assert left["curve vertices met"] == 14 and inside_square(left["selected"]).all()
    assert right["selected vertices"] == 96 + 16
    both = set(left["selected"]) & set(right["selected"])
    assert both <= set(square_loop())
    assert set(left["selected"]) | set(right["selected"]) == set(range(N * N))
    assert inside_square(left["seeds"]).all() and not inside_square(right["seeds"]).any()


def test_seeds_given_and_bad_arguments():
    mesh = moxmesh.Mesh(*grid(N))
    seeded = moxmesh.fill(mesh, [square_loop()], seeds=[row(5, 5)])
    assert seeded["selected"][0] == row(5, 5) and seeded["selected vertices"] == 23
    for bad in ({"side": "up"}, {"seeds": [N * N]}, {"seeds": []}):
        with pytest.raises(ValueError):
            moxmesh.fill(mesh, [square_loop()], **bad)
    with pytest.raises(ValueError):
        moxmesh.fill(mesh, [[row(0, 0), row(2, 0)]])
    with pytest.raises(ValueError):
        moxmesh.fill(mesh, [])
