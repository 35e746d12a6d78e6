#pragma once
// Where does the line through a point, parallel to a fixed direction, meet a
// mesh? Prepared once per mesh and direction: the vertices are projected
// onto a plane perpendicular to the direction and the triangles spread over
// an N x N grid of cells in that plane (each triangle in every cell its
// projected bounding rectangle covers). A query looks up the cell of its
// point and tests the triangles listed there in two dimensions.
//
//   MoxMathVector up(0, 0, 1);
//   MoxRef<MoxCldProjCrv2MeshDirOper> projector(new MoxCldProjCrv2MeshDirOper(mesh, &up));
//   float point[3] = {x, y, z}, hit[3];
//   int found = 0, triangle = 0;
//   projector->Proj_Dire_Proj_Pnt(point, hit, found, triangle);
//
// The line is infinite both ways. Among several hits the nearest to the
// point wins, or with SetClosestPt(TRUE) the one furthest along the
// direction. All geometry is single precision. The mesh is not referenced:
// its owner keeps it alive and unchanged while the projector is used.
//
// Cost: preparation O(V + T + P) for P (cell, triangle) pairs, with N =
// sqrt(T) clamped to 5 .. 150; a query O(triangles in its cell). Memory:
// two floats per vertex number, three ints per triangle (its corners, read
// once so that queries make no call to the mesh but for a hit's corners),
// two ints per cell and one per pair.

#include "MoxBaseUnknown.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxMathVector;

class MoxCldProjCrv2MeshDirOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldProjCrv2MeshDirOper)
 public:
  // Prepares at once. A null mesh is fatal ("AssertionFailed:_CldPolygon").
  // A mesh with an empty box, a null or zero direction, or a failed
  // allocation leave the projector unprepared: every query finds nothing.
  MoxCldProjCrv2MeshDirOper(MoxCldPolygon* iMesh, const MoxMathVector* iDirection);

  // The choice among several hits: FALSE (default) the nearest to the
  // query point, TRUE the one furthest along the direction.
  void SetClosestPt(MoxBoolean iClosestPt) { _ClosestPt = iClosestPt ? TRUE : FALSE; }

  // The hit of the line through iPoint: oFound 1, oTriangle its triangle and
  // oHit the point; otherwise oHit (0, 0, 0), oFound 0 and oTriangle 0. A
  // point on an edge shared by two triangles gets the one listed first.
  void Proj_Dire_Proj_Pnt(const float iPoint[3], float oHit[3], int& oFound, int& oTriangle) const;

  // Whether preparation completed, and the grid's size (cells per side).
  MoxBoolean IsReady() const { return _Ready == 1 ? TRUE : FALSE; }
  int GetGridSize() const { return _N; }
  int GetLargestCellSize() const { return _LargestCell; }
  MoxBoolean IsOutOfMemory() const { return _OutOfMemory; }

 protected:
  ~MoxCldProjCrv2MeshDirOper() override;

 private:
  struct Couple {
    int cell, triangle;
  };

  void Proj_Dire_Init(MoxCldPolygon* iMesh);
  MoxBoolean BuildPlane(const MoxCldPolygon* iMesh);
  MoxBoolean ProjectVertices(const MoxCldPolygon* iMesh);
  MoxBoolean CollectCouples(const MoxCldPolygon* iMesh, Couple*& oPairs, int& oCount);
  MoxBoolean BuildCells(const Couple* iPairs, int iCount);
  void Proj_Dire_3D(const float iPoint[3], float& oU, float& oV) const;
  void Proj_Dire_2D_Pixel(float iU, float iV, int& oI, int& oJ) const;
  void Proj_Dire_3D_Pixel(const float iPoint[3], int& oI, int& oJ) const;
  int Mu_Mv_Pixel(int iI, int iJ) const { return (iJ - 1) * _N + iI; }
  // Appends the pairs of every cell of [imin, imax] x [jmin, jmax]; the
  // store doubles whenever the rectangle would not fit. FALSE when it
  // cannot grow.
  MoxBoolean Proj_Dire_Set_Couple(int iTriangle, int iMinI, int iMaxI, int iMinJ, int iMaxJ, Couple*& ioPairs,
                                  int& ioCount, int& ioCapacity) const;
  static float Distancef(const float iA[3], const float iB[3]);
  // The index of a coordinate along one side: 1 .. N, and 1 for every
  // coordinate when the range has no width.
  int CellIndex(float iValue, float iMin, float iWidth) const;
  // Barycentric test of the cell's triangle iTriangle; TRUE with the hit.
  MoxBoolean HitTriangle(int iTriangle, float iU, float iV, float oHit[3]) const;

  MoxCldPolygon* _CldPolygon;
  double _Direction[3] = {0, 0, 0};
  MoxBoolean _ClosestPt = FALSE;
  double _UnitDirection[3] = {0, 0, 0};
  float _Origin[3] = {0, 0, 0};
  float _E1[3] = {0, 0, 0}, _E2[3] = {0, 0, 0};
  float _UnitDirectionF[3] = {0, 0, 0};
  float _UMin = 0, _VMin = 0, _UMax = 0, _VMax = 0;
  int _N = 0;
  float _Du = 0, _Dv = 0;
  int _NbCells = 0;
  int* _CellStart = nullptr;  // 1-based into _Triangles, 0 for an empty cell
  int* _CellSize = nullptr;
  int* _Triangles = nullptr;
  int _LargestCell = 0;
  int _Ready = 0;
  MoxBoolean _OutOfMemory = FALSE;
  float* _VertexUV = nullptr;  // (u, v) per vertex number, 0 .. GetNbPoints
  int* _Corners = nullptr;     // 3 vertex numbers per triangle number, 0s for one not listed
};
