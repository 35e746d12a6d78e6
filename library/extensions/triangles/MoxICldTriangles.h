#pragma once
// A set of selected triangles of one mesh for interactive selection, with a
// record of what was added and removed since the caller last acknowledged the
// change (so a viewer can update its highlighting incrementally).

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxCldTriangleMap;
class MoxMathPoint;

extern const IID IID_MoxICldTriangles;

class MoxICldTriangles : public MoxBaseUnknown {
 public:
  // How a viewer draws the selection; the set only stores it.
  enum HighlightStyle { eNoHighlight = 0, eFilledHighlight = 1, eOutlinedHighlight = 2 };

  // Every append and remove answers FALSE only without a mesh (and the list
  // forms also for the set's own selected list); otherwise TRUE, with the
  // change flag raised, also when nothing changed.
  virtual MoxBoolean AppendTriangle(int iTriangle) = 0;
  // The brush: every active triangle reachable from the seed across edges
  // that end at a vertex within iRadius of iCenter. TRUE when it found any.
  virtual MoxBoolean AppendTriangles(int iSeedTriangle, const MoxMathPoint& iCenter, double iRadius) = 0;
  virtual MoxBoolean AppendTriangles(const MoxRawCollint& iTriangles) = 0;
  virtual MoxBoolean RemoveTriangle(int iTriangle) = 0;
  virtual MoxBoolean RemoveTriangles(int iSeedTriangle, const MoxMathPoint& iCenter, double iRadius) = 0;
  virtual MoxBoolean RemoveTriangles(const MoxRawCollint& iTriangles) = 0;
  // Carries the selection across an edit recorded in iMap; acknowledges it.
  virtual MoxBoolean Update(const MoxCldTriangleMap& iMap) = 0;
  // The mesh, with a reference for the caller (null without a mesh).
  virtual MoxCldPolygon* GetCldPolygon() = 0;
  virtual MoxBoolean HasSelectionChanged() = 0;
  // Fatal outside 1..size of the flag list.
  virtual MoxBoolean IsTriangleSelected(int iTriangle) = 0;
  virtual int GetNumberOfSelectedTriangles() = 0;
  virtual const MoxRawCollint& GetSelectedTriangles() = 0;
  virtual const MoxRawCollint& GetAppendedTriangles() = 0;
  virtual const MoxRawCollint& GetRemovedTriangles() = 0;
  // Indexed by triangle number: 1 selected, 0 not.
  virtual const MoxRawCollint& GetTriangleFlags() = 0;
  // Acknowledges the change: empties the appended and removed lists.
  virtual void ResetSelectionChange() = 0;
  // Selects exactly the valid triangles (only the active ones when
  // iOnlyActive) that were not selected.
  virtual void InvertSelection(unsigned char iOnlyActive) = 0;
  virtual void Clear() = 0;
  virtual void SetHighlightStyle(HighlightStyle iStyle) = 0;
  virtual HighlightStyle GetHighlightStyle() = 0;
};
