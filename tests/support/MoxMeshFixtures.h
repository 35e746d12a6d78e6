#pragma once
// Small hand-made meshes shared by the tests. Each function answers a new
// MoxCldPolygonQal with one reference for the caller (Release it), built
// with CreateFromArrays, so vertex k and triangle k are the k-th of the
// arrays below. Every triangle is counter-clockwise seen from +z (or from
// outside for the closed ones) unless said otherwise.

#include "MoxCldPolygonQal.h"
#include "MoxRef.h"

// Owns one reference: MoxMeshPtr mesh(MoxMakeFan());
using MoxMeshPtr = MoxRef<MoxCldPolygonQal>;

// One triangle (1, 2, 3): (0,0,0), (1,0,0), (0,1,0).
MoxCldPolygonQal* MoxMakeSingleTriangle();

// A closed fan of iNbSides triangles around vertex 1 at the origin: ring
// vertices 2..iNbSides+1 on the unit circle in z = 0 (vertex 2 on +x),
// triangle k = (1, k+1, k+2), the last one wrapping to vertex 2. Vertex 1 is
// interior; the ring is the only free-edge loop.
MoxCldPolygonQal* MoxMakeFan(int iNbSides = 6);

// Closed octahedron with corners at distance 1 on the axes: 1 = +x, 2 = -x,
// 3 = +y, 4 = -y, 5 = +z, 6 = -z; 8 triangles, outward normals, no free edge.
MoxCldPolygonQal* MoxMakeOctahedron();

// Flat grid of iNx by iNy unit squares in z = 0: vertex (i, j), 0 <= i <= iNx,
// 0 <= j <= iNy, is number 1 + i + j (iNx + 1) at (i, j, 0); square (i, j)
// gives triangles (v00, v10, v11) and (v00, v11, v01), square by square, row
// by row (triangles 2 (i + j iNx) + 1 and + 2).
MoxCldPolygonQal* MoxMakeGrid(int iNx, int iNy);
// MoxMakeGrid(n, n) lifted to z = a sin(fx x) cos(fy y): costs and normals
// differ from edge to edge, for decimation and smoothing.
MoxCldPolygonQal* MoxMakeWavyGrid(int n, double a = 0.4, double fx = 0.8, double fy = 0.6);
// Vertex number of grid point (i, j) of a grid iNx squares wide.
int MoxGridVertex(int iNx, int i, int j);

// The 3 by 3 grid (16 vertices numbered as MoxMakeGrid(3, 3)) without its
// middle square: 16 triangles, an outer free-edge loop of 12 edges and an
// inner one (the hole) of 4 edges around square (1, 1).
MoxCldPolygonQal* MoxMakeStripWithHole();
// Its arrays, for tests that write it to a file.
struct MoxMeshArrays MoxStripWithHoleArrays();

// A 10 x 10 grid of unit squares in z ~ 0 with a Gaussian bump of height 2
// in the middle and a little deterministic noise; its outer loop is the only
// hole. Vertex 1 + i + j * 11 is at (i, j).
struct MoxMeshArrays MoxBumpyGridArrays();

// Three triangles on edge (1, 2), a non-manifold edge: 1 = (0,0,0),
// 2 = (1,0,0), 3 = (0.5,1,0), 4 = (0.5,-1,0), 5 = (0.5,0,1); triangles
// (1, 2, 3), (2, 1, 4), (1, 2, 5).
MoxCldPolygonQal* MoxMakeThreeTrianglesOnEdge();

// Bow-tie (hourglass seen side-on): two fans of two triangles sharing only
// vertex 1 at the origin, a non-manifold vertex with manifold edges:
// left (1, 2, 3), (1, 3, 4) with 2 = (-1,1,0), 3 = (-1.5,0,0), 4 = (-1,-1,0);
// right (1, 5, 6), (1, 6, 7) with 5 = (1,-1,0), 6 = (1.5,0,0), 7 = (1,1,0).
MoxCldPolygonQal* MoxMakeBowTie();

// Appends a copy of iPart's points (moved by iDz along z) and valid
// triangles to ioMesh, not joined to what it holds: a mesh of several pieces.
class MoxCldPolygon;
void MoxAppendCopy(MoxCldPolygon& ioMesh, const MoxCldPolygon& iPart, double iDz = 0.0);
