#pragma once
// Release of curve lists handed out by operators, the curve-list member of
// the MoxCldUtil family (kept beside the curves so that the framework does
// not depend on them). Static operations only.

class MoxListPtrMoxCldMeshCurve;

class MoxCldUtilCurveLists {
 public:
  // Releases every non-null curve of the list (the list's owner held one
  // reference on each), then empties the list. O(n).
  static void ReleaseObjects(MoxListPtrMoxCldMeshCurve& ioCurves);
};
