#pragma once
// The sculpting runs of `moxmesh sculpt`, shared with the Python module:
// push-pull around a point, an area enclosed by vertex paths, a vertex path
// dragged by an offset or onto target points. Paths are checked vertex
// paths; the callers parse their own input.
#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;

struct MoxToolSculptRequest {
  std::string mode = "push";  // push, area or drag
  int profile = 1;
  bool refine = false, unbounded = false;
  bool hasAt = false, hasDirection = false;
  MoxMathPoint at;                   // push; default: the box centre
  MoxMathVector direction;           // push, area; default: the normal at the seed
  double height = 0.0;               // 0: 5% of the box diagonal
  double radius = 0.0;               // 0: 20% (push), 5% (area), 10% (drag) of it
  std::vector<MoxRawCollint> walls;  // push: bounded by these when given
  MoxRawCollint path;                // area: outer path; drag: the path
  std::vector<MoxRawCollint> inner;  // area
  int seed = 0;                      // area: a vertex number
  bool hasTarget = false;            // drag: target points, else offset
  MoxMathSetOfPoints target;
  MoxMathVector offset;
};

struct MoxToolSculptOutcome {
  int region = 0, moved = 0;
  double largestMove = 0.0, weightsMs = 0.0, applyMs = 0.0;
};

// Polylines that become vertex paths of a request: all mapped onto the mesh
// (closest points) and imprinted in one run, so that every path is a vertex
// path of the final mesh.
class MoxToolSculptPolylines {
 public:
  explicit MoxToolSculptPolylines(MoxCldPolygon* iMesh) : _mesh(iMesh) {}
  // At Imprint(), *oPath gets the vertex path of iPolyline; oPath must stay
  // where it is until then.
  void Add(const MoxMathSetOfPoints& iPolyline, MoxRawCollint* oPath);
  // Sets the mesh's curve resolution, maps and imprints the polylines added
  // and fills their paths. False with the message when a polyline does not
  // map as one curve or its imprint is no vertex path (the mesh then keeps
  // what the imprint did; nothing is done when a polyline does not map).
  bool Imprint(std::string& oError);

 private:
  MoxCldPolygon* _mesh;
  std::vector<MoxMathSetOfPoints> _polylines;
  std::vector<MoxRawCollint*> _paths;
};

// Sculpts iMesh in place. False, with the message, when the operator finds
// no region to move or a target does not match the path.
bool MoxToolSculpt(MoxCldPolygon* iMesh, const MoxToolSculptRequest& iRequest, MoxToolSculptOutcome& oOutcome,
                   std::string& oError);
