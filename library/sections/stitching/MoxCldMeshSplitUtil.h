#pragma once
// Cuts a mesh into two meshes along its triangles, for stitching them back
// (tests, benchmarks and the stitch tool's one-mesh form). Every triangle
// goes to one of the two parts; a vertex used by both parts is copied into
// each, so the parts share their seam positions exactly. Each part keeps
// the order of the input: its vertices in ascending input number, its
// triangles in ascending triangle number, corners in the input's order.
// Stateless.

class MoxCldPolygon;
class MoxCldPolygonQal;

class MoxCldMeshSplitUtil {
 public:
  // The valid triangles sorted by the iAxis coordinate (0 x, 1 y, 2 z) of
  // their centroid (ties by triangle number): the lower half (rounded down)
  // goes to oLow, the rest to oHigh. Both new meshes carry one reference for
  // the caller (Release them). FALSE, both null, for a null mesh, an axis
  // outside 0..2 or fewer than 2 triangles. O(T log T).
  static bool SplitAtMedian(const MoxCldPolygon* iMesh, int iAxis, MoxCldPolygonQal*& oLow,
                            MoxCldPolygonQal*& oHigh);
  // The range of the centroids' iAxis coordinate cut into iNbBands bands of
  // equal height; bands 1, 3, 5, ... (from the lowest) go to oOdd, the others
  // to oEven. FALSE, both null, for a null mesh, an axis outside 0..2,
  // iNbBands < 2 or a part left empty. O(T).
  static bool SplitIntoBands(const MoxCldPolygon* iMesh, int iAxis, int iNbBands, MoxCldPolygonQal*& oOdd,
                             MoxCldPolygonQal*& oEven);
  // The two parts of the valid triangles: iSide[t] (t = 1..highest triangle
  // number) 0 or 1. FALSE, both null, when a part would be empty. O(V + T).
  static bool SplitBySide(const MoxCldPolygon* iMesh, const unsigned char* iSide, MoxCldPolygonQal*& oPart0,
                          MoxCldPolygonQal*& oPart1);

  // Moves every point of the mesh by (iDx, iDy, iDz). O(V).
  static void Translate(MoxCldPolygon* ioMesh, double iDx, double iDy, double iDz);
  // Reverses every valid triangle (exchanges its first and third corners). O(T).
  static void Flip(MoxCldPolygon* ioMesh);
};
