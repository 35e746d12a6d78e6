#pragma once
// Reshapes a mesh along feature lines: each feature is a path of mesh
// vertices, the source curve it follows now and a target curve with as many
// points as the path. A run puts the path vertices exactly on their targets
// and relaxes the influence region (the vertices within the influence
// radius of the source curves, found by MoxCldCurveNBSelectionOper from the
// path's first triangle) by implicit umbrella smoothing at λ = 1000 with the
// paths held, so the surface follows the new line. Vertices outside the
// region and the paths are never written.
//
// The region's positions are saved when it is computed; each run starts
// again from them with the current targets (so repeated runs give the same
// mesh), unless SetResetOff was called just before it. The radius and the
// curves may be set in either order. A region that cannot be computed (a
// path whose first vertex has no triangle, a failed selection) leaves no
// region and no saved positions; Run then answers FALSE.
//
// Cost of a run: the neighbourhood selections (when the region is new) and
// one implicit solve over the region.

#include <vector>

#include "MoxCldOper.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

class MoxCldImplicitLaplacianSmoothOper;
class MoxCldPolygon;

class MoxCldSharpEdgeViaSmoothOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldSharpEdgeViaSmoothOper)
 public:
  explicit MoxCldSharpEdgeViaSmoothOper(MoxCldPolygon* iMesh = nullptr);

  // Holds the mesh with one reference (the previous released); forgets the
  // region of the previous mesh. Null is ignored.
  void SetMesh(MoxCldPolygon* iMesh);
  // Copies the paths (MoxRawCollint*), sources and targets
  // (MoxMathSetOfPoints*), three lists of one size (fatal otherwise; a null
  // path is fatal "pSrcList"), moves the paths onto the targets and, with a
  // positive radius, computes the region. FALSE for a null curve or a
  // region that could not be computed.
  MoxBoolean SetSharpEdgeCurves(const MoxRawCollPV& iVertexPaths, const MoxRawCollPV& iSourceCurves,
                                const MoxRawCollPV& iTargetCurves);
  // New targets, one per path, each with its path's point count (fatal
  // otherwise); the paths move onto them. FALSE for a null curve.
  MoxBoolean SetTargetCurves(const MoxRawCollPV& iTargetCurves);
  // With paths set, computes the region again.
  void SetInfluenceRadius(double iRadius);
  // The next run smooths the current shape further instead of starting
  // from the saved region.
  void SetResetOff() { _reset = 0; }
  // Paths onto targets, region smoothed. FALSE without a mesh or paths,
  // without a region, or when the smoothing fails.
  MoxBoolean Run();

  const MoxRawCollint& GetInfluenceVertices() const { return _influence; }

 protected:
  ~MoxCldSharpEdgeViaSmoothOper() override;

 private:
  MoxBoolean UpdateInfluenceArea();
  void UpdateTargetCurves();
  void Reset();
  void SaveSelection();
  int CompSeed(const MoxRawCollint& iVertexPath) const;
  bool CopyCurves(const MoxRawCollPV& iCurves, std::vector<MoxMathSetOfPoints>& oCopies) const;
  void ForgetRegion();

  MoxCldPolygon* _pMesh = nullptr;
  MoxRef<MoxCldImplicitLaplacianSmoothOper> _smoother;
  MoxRawCollint _influence;
  double _radius = -1.0;
  std::vector<MoxMathSetOfPoints> _sources, _targets;
  std::vector<MoxRawCollint> _VertexPaths;
  MoxRawCollint _fixed;
  unsigned char _reset = 1;
  std::vector<double> _saved;  // 3 per influence vertex
};
