#pragma once
// The regularisation run that `moxmesh regularize` and the Python module's
// regularize() share: the picked points joined pair by pair into regular
// mesh curves, with how each pair was joined.

#include <string>
#include <vector>

#include "MoxCldMeshPoint.h"
#include "MoxListPtrMoxCldMeshCurve.h"

class MoxCldPolygon;
class MoxQalProgressBar;

struct MoxToolRegularizeResult {
  bool done = false;
  std::vector<int> joins;        // MoxCldRegularizeOper::JoinKind per pair
  std::vector<double> lengths;   // per pair
  MoxListPtrMoxCldMeshCurve curves;  // owned: released with the result
  double totalLength = 0.0;
  double seconds = 0.0;
  MoxToolRegularizeResult() = default;
  MoxToolRegularizeResult(const MoxToolRegularizeResult&) = delete;
  MoxToolRegularizeResult& operator=(const MoxToolRegularizeResult&) = delete;
  ~MoxToolRegularizeResult();
};

// A vertex point of vertex iVertex at its position.
MoxCldMeshPoint MoxToolVertexPoint(const MoxCldPolygon& iMesh, int iVertex);

// Joins the points in order (and the last back to the first when iClosed),
// with the second plane direction iDirection when not null. iProgress (null
// allowed) hears of every pair and may stop the run.
void MoxToolRegularize(MoxCldPolygon* iMesh, const std::vector<MoxCldMeshPoint>& iPoints, bool iClosed,
                       const double* iDirection, MoxQalProgressBar* iProgress, MoxToolRegularizeResult& oResult);

// "triangle", "hole", "section", "second plane", "shortest path", "same point", "not joined".
const char* MoxToolJoinName(int iKind);

// Four vertices spread over the mesh: those of lowest and highest x and of
// lowest and highest y, in that order around (the demo's and the default
// points). Fewer when some coincide.
std::vector<int> MoxToolSpreadVertices(const MoxCldPolygon& iMesh);
