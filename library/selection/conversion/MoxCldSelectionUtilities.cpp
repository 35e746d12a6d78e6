/*
 * Converts between vertex and triangle selections of a mesh and sorts a vertex selection by where
 * its vertices lie. ClassifyVertices and the whole-triangle lookup work on a byte array indexed by
 * vertex number, and GetBoundaryVertices on one indexed by triangle number, so membership tests
 * take constant time. Both GetSelectedFaces forms go through AppendActiveTrianglesAround and
 * differ in the filter they pass. GetBoundaryVertices obtains its corners from
 * GetSelectedVertices. No state is kept between calls.
 */
#include "MoxCldSelectionUtilities.h"

#include <vector>

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxCldTopologyUtil.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldSelectionUtilities, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
const char* kInvalidTriangle = "AssertionFailed:iMesh->IsTriangleValid(triangle)";
// The values serve as indices into the list table in ClassifyVertices, so the order here must
// match that table. eOut has to stay 0, because the whole-triangle filter reads a mark as a plain
// true or false.
enum : unsigned char { eOut = 0, eInterior = 1, eOnHole = 2, eOnBorder = 3 };

// One mark per vertex number, selected vertices eInterior.
std::vector<unsigned char> MarkSelected(const MoxCldPolygon& iMesh, const MoxRawCollint& iSelected) {
  const int highest = iMesh.GetNbPoints(TRUE);
  // Vertex numbers start at 1, so the array has one slot more than the highest number and slot 0
  // stays eOut: a highest number of 5 gives 6 marks.
  std::vector<unsigned char> marks(static_cast<size_t>(highest) + 1, eOut);
  for (int v : iSelected)
    if (v >= 1 && v <= highest) marks[v] = eInterior;
  return marks;
}

void MarkBorder(const MoxCldTopologyUtil& iTopology, const MoxRawCollint& iSelected,
                std::vector<unsigned char>& ioMarks) {
  MoxRawCollint neighbors;
  for (int v : iSelected) {
    if (v < 1 || v >= static_cast<int>(ioMarks.size())) continue;
    iTopology.GetNeighborVertices(v, neighbors);
    // A neighbour already turned into eOnBorder still differs from eOut, so the result does not
    // depend on the order of iSelected.
    for (int n : neighbors)
      if (ioMarks[n] == eOut) {
        ioMarks[v] = eOnBorder;
        break;
      }
  }
}

// Looks only at vertices still marked eInterior, so a vertex that is both on the border and on a
// hole stays a border vertex and costs no hole lookup.
void MarkOnHole(const MoxCldTopologyUtil& iTopology, const MoxRawCollint& iSelected,
                std::vector<unsigned char>& ioMarks) {
  for (int v : iSelected)
    if (v >= 1 && v < static_cast<int>(ioMarks.size()) && ioMarks[v] == eInterior && iTopology.IsHoleVertex(v))
      ioMarks[v] = eOnHole;
}

// The listed triangles that are valid, so that the shared conversion never
// meets a stale number.
MoxRawCollint ValidTriangles(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles) {
  MoxRawCollint valid;
  valid.Reserve(iTriangles.Size());
  for (int t : iTriangles)
    if (iMesh.IsTriangleValid(t)) valid.Append(t);
  return valid;
}

// The active triangles around the vertices that iKeep accepts, ascending.
template <class Keep>
void AppendActiveTrianglesAround(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices, Keep iKeep,
                                 MoxRawCollint& oTriangles) {
  MoxRawCollint around, scratch;
  // When the helper answers false nothing is appended, and the GetSelectedFaces callers still
  // answer TRUE.
  if (!MoxCldTrianglesOfVertices(iMesh, iVertices, around, scratch, kInvalidTriangle)) return;
  for (int t : around)
    if (iMesh.IsTriangleActive(t) && iKeep(t)) oTriangles.Append(t);
}
}  // namespace

MoxBoolean MoxCldSelectionUtilities::ClassifyVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iSelected,
                                                      MoxRawCollint& oInterior, MoxRawCollint& oOnHole,
                                                      MoxRawCollint& oOnBorder) {
  if (!iMesh) return FALSE;
  std::vector<unsigned char> marks = MarkSelected(*iMesh, iSelected);
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  MarkBorder(*topology, iSelected, marks);
  MarkOnHole(*topology, iSelected, marks);
  // The selection has been fully turned into marks by now and iSelected is not read again, so
  // emptying the outputs cannot disturb the classification.
  oInterior.RemoveAll();
  oOnHole.RemoveAll();
  oOnBorder.RemoveAll();
  MoxRawCollint* lists[4] = {nullptr, &oInterior, &oOnHole, &oOnBorder};
  // Walking the marks instead of iSelected gives ascending lists and reports a vertex listed twice
  // once.
  for (int v = 1; v < static_cast<int>(marks.size()); ++v)
    if (marks[v] != eOut) lists[marks[v]]->Append(v);
  return TRUE;
}

MoxBoolean MoxCldSelectionUtilities::GetActivatedTriangles(MoxCldPolygon* iMesh, MoxRawCollint& oTriangles) {
  if (!iMesh) return FALSE;
  oTriangles.RemoveAll();
  const int n = iMesh->GetNbTriangles(TRUE);
  for (int t = 1; t <= n; ++t)
    if (iMesh->IsTriangleActive(t)) oTriangles.Append(t);
  return TRUE;
}

MoxBoolean MoxCldSelectionUtilities::GetBoundaryVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                                         MoxRawCollint& oHoleVertices,
                                                         MoxRawCollint& oBorderVertices) {
  if (!iMesh || iTriangles.Size() == 0) return FALSE;
  int largest = 0;
  for (int t : iTriangles) largest = t > largest ? t : largest;
  // Sized by the largest listed number, not by the mesh. For the list {3, 7} it has 8 slots, and
  // triangle 9 next to a corner is recognised as unlisted by t > largest before the array is read.
  std::vector<unsigned char> listed(static_cast<size_t>(largest) + 1, 0);
  for (int t : iTriangles)
    if (t > 0) listed[t] = 1;
  MoxRawCollint corners, around;
  // Invalid triangle numbers are skipped here. If none is valid, corners stays empty, both outputs
  // keep what they held and the answer is TRUE.
  GetSelectedVertices(iMesh, iTriangles, corners);
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  for (int v : corners) {
    if (topology->IsHoleVertex(v)) {
      oHoleVertices.Append(v);
      // The hole test comes first and ends the work on this corner, so a vertex goes into at most
      // one of the two lists.
      continue;
    }
    iMesh->GetVertexTriangles(v, around);
    for (int t : around)
      if (t > largest || !listed[t]) {
        oBorderVertices.Append(v);
        break;
      }
  }
  return TRUE;
}

MoxBoolean MoxCldSelectionUtilities::GetSelectedFaces(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices,
                                                      MoxRawCollint& oTriangles) {
  if (!iMesh || iVertices.Size() == 0) return FALSE;
  AppendActiveTrianglesAround(*iMesh, iVertices, [](int) { return true; }, oTriangles);
  return TRUE;
}

MoxBoolean MoxCldSelectionUtilities::GetSelectedFaces(MoxCldPolygon* iMesh, int iCount, const int* iVertices,
                                                      MoxRawCollint& oTriangles) {
  if (!iMesh || !iVertices || iCount <= 0) return FALSE;
  MoxRawCollint vertices;
  vertices.Reserve(iCount);
  for (int i = 0; i < iCount; ++i) vertices.Append(iVertices[i]);
  const std::vector<unsigned char> inside = MarkSelected(*iMesh, vertices);
  // The triangles offered to this filter touch at least one listed vertex. With vertices {1, 2,
  // 3}, triangle (1, 2, 3) passes, while (2, 3, 4) is dropped because inside[4] is 0. Reading the
  // marks by corner relies on corner numbers not exceeding GetNbPoints(TRUE).
  auto wholly = [&](int t) {
    int c[3];
    iMesh->GetTriangle(t, c);
    return inside[c[0]] && inside[c[1]] && inside[c[2]];
  };
  AppendActiveTrianglesAround(*iMesh, vertices, wholly, oTriangles);
  return TRUE;
}

MoxBoolean MoxCldSelectionUtilities::GetSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                                         MoxRawCollint& oVertices) {
  if (!iMesh || iTriangles.Size() == 0) return FALSE;
  MoxRawCollint corners;
  if (!MoxCldVerticesOfTriangles(*iMesh, ValidTriangles(*iMesh, iTriangles), corners, kInvalidTriangle))
    return TRUE;
  oVertices.Append(corners);
  return TRUE;
}
