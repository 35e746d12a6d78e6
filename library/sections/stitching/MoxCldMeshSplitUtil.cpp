/*
 * Splitting works in two stages: the median and band methods only choose a side, 0 or 1, for each
 * triangle, and SplitBySide builds both meshes from that table. CentroidCoordinates supplies the
 * values that both choices compare. Triangle numbers start at 1 and may have gaps, so the loops
 * run up to the highest number and skip invalid entries. Translate and Flip stand apart: they edit
 * a mesh in place and notify it once at the end.
 */
#include "MoxCldMeshSplitUtil.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "MoxCldPolygonQal.h"

namespace {
// iAxis coordinate of the centroid of every triangle (0 for invalid ones).
std::vector<double> CentroidCoordinates(const MoxCldPolygon* iMesh, int iAxis) {
  // The extra slot lets the 1-based triangle number index the array directly. An invalid triangle
  // keeps 0, which looks like a real coordinate, so callers check validity before using a value.
  std::vector<double> values(static_cast<size_t>(iMesh->GetNbTriangles(TRUE)) + 1, 0.0);
  int c[3];
  MoxMathPoint p;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    if (!iMesh->GetTriangle(t, c)) continue;
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
      iMesh->GetPoint(c[k], p);
      sum += p[iAxis];
    }
    values[t] = sum / 3.0;
  }
  return values;
}

void Clear(MoxCldPolygonQal*& oA, MoxCldPolygonQal*& oB) { oA = oB = nullptr; }
}  // namespace

bool MoxCldMeshSplitUtil::SplitAtMedian(const MoxCldPolygon* iMesh, int iAxis, MoxCldPolygonQal*& oLow,
                                        MoxCldPolygonQal*& oHigh) {
  Clear(oLow, oHigh);
  if (!iMesh || iAxis < 0 || iAxis > 2 || iMesh->GetNbTriangles(FALSE) < 2) return false;
  const std::vector<double> values = CentroidCoordinates(iMesh, iAxis);
  std::vector<int> order;
  order.reserve(iMesh->GetNbTriangles(FALSE));
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t)
    if (iMesh->IsTriangleValid(t)) order.push_back(t);
  // std::sort is not stable, so the triangle number decides between equal centroids and makes the
  // split repeatable.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return values[a] != values[b] ? values[a] < values[b] : a < b;
  });
  std::vector<unsigned char> side(values.size(), 1);
  // Sides start at 1 and only the lower half is reset to 0: of 5 triangles, 5 / 2 = 2 go to oLow
  // and 3 to oHigh.
  for (size_t k = 0; k < order.size() / 2; ++k) side[order[k]] = 0;
  return SplitBySide(iMesh, side.data(), oLow, oHigh);
}

bool MoxCldMeshSplitUtil::SplitIntoBands(const MoxCldPolygon* iMesh, int iAxis, int iNbBands,
                                         MoxCldPolygonQal*& oOdd, MoxCldPolygonQal*& oEven) {
  Clear(oOdd, oEven);
  if (!iMesh || iAxis < 0 || iAxis > 2 || iNbBands < 2) return false;
  const std::vector<double> values = CentroidCoordinates(iMesh, iAxis);
  double low = 0.0, high = 0.0;
  bool any = false;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    low = any ? std::min(low, values[t]) : values[t];
    high = any ? std::max(high, values[t]) : values[t];
    any = true;
  }
  // When all centroids share one coordinate the height would be 0, and the band computation would
  // divide by it.
  if (!any || !(high > low)) return false;
  const double height = (high - low) / iNbBands;
  std::vector<unsigned char> side(values.size(), 0);
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    // The highest centroid falls on band iNbBands, hence the clamp. With centroids from 0 to 10
    // and 4 bands the height is 2.5: 6 gives band 2, side 0, oOdd; 10 gives 4, clamped to 3, side
    // 1, oEven.
    const int band = std::min(iNbBands - 1, static_cast<int>(std::floor((values[t] - low) / height)));
    side[t] = static_cast<unsigned char>(band % 2);
  }
  return SplitBySide(iMesh, side.data(), oOdd, oEven);
}

bool MoxCldMeshSplitUtil::SplitBySide(const MoxCldPolygon* iMesh, const unsigned char* iSide,
                                      MoxCldPolygonQal*& oPart0, MoxCldPolygonQal*& oPart1) {
  Clear(oPart0, oPart1);
  if (!iMesh || !iSide) return false;
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  MoxCldPolygonQal* parts[2] = {nullptr, nullptr};
  for (int s = 0; s < 2; ++s) {
    // Number the used vertices in ascending input order, then copy.
    std::vector<int> number(static_cast<size_t>(nbPoints) + 1, 0);
    std::vector<int> corners;
    int c[3];
    for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t)
      if (iSide[t] == s && iMesh->GetTriangle(t, c))
        for (int k = 0; k < 3; ++k) number[c[k]] = 1;
    std::vector<double> xyz;
    int used = 0;
    MoxMathPoint p;
    for (int v = 1; v <= nbPoints; ++v) {
      if (!number[v]) continue;
      // The mark is replaced by the new 1-based number, in step with xyz: used vertices 2, 5 and 9
      // become 1, 2 and 3.
      number[v] = ++used;
      iMesh->GetPoint(v, p);
      xyz.insert(xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
    }
    for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t)
      if (iSide[t] == s && iMesh->GetTriangle(t, c))
        for (int k = 0; k < 3; ++k) corners.push_back(number[c[k]]);
    // Leaving the slot null makes the check after the loop fail the whole split.
    if (corners.empty()) break;
    parts[s] = MoxCldPolygonQal::CreateFromArrays(used, xyz.data(), static_cast<int>(corners.size() / 3),
                                                  corners.data());
  }
  if (!parts[0] || !parts[1]) {
    // One part may already exist when the other is missing; its reference is dropped here because
    // the caller receives nothing.
    for (MoxCldPolygonQal* part : parts)
      if (part) part->Release();
    return false;
  }
  oPart0 = parts[0];
  oPart1 = parts[1];
  return true;
}

void MoxCldMeshSplitUtil::Translate(MoxCldPolygon* ioMesh, double iDx, double iDy, double iDz) {
  if (!ioMesh) return;
  MoxMathPoint p;
  for (int v = 1; v <= ioMesh->GetNbPoints(TRUE); ++v) {
    if (!ioMesh->GetPointIndex(v)) continue;
    ioMesh->GetPoint(v, p);
    ioMesh->SetPoint(v, MoxMathPoint(p.GetX() + iDx, p.GetY() + iDy, p.GetZ() + iDz));
  }
  ioMesh->NotifyChanged();
}

void MoxCldMeshSplitUtil::Flip(MoxCldPolygon* ioMesh) {
  if (!ioMesh) return;
  int c[3];
  for (int t = 1; t <= ioMesh->GetNbTriangles(TRUE); ++t) {
    if (!ioMesh->GetTriangle(t, c)) continue;
    // Exchanging two corners turns (a, b, c) into (c, b, a), which reverses the direction of
    // travel around the triangle while keeping its vertices.
    std::swap(c[0], c[2]);
    ioMesh->SetTriangle(t, c);
  }
  ioMesh->NotifyChanged();
}
