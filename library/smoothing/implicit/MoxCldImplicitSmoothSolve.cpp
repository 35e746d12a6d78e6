// The solve of the implicit smoothing: biconjugate gradient per coordinate,
// and the write-back of the solution.
#include <cmath>
#include <vector>

#include "MoxCldImplicitSmoothOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldSparseMatrixRow.h"
#include "MoxCldTraces.h"
#include "MoxFatalError.h"
#include "MoxQalProgressBar.h"
#include "MoxTrace.h"

namespace {

const double kSolveTolerance = 0.01;
const int kMaxIterations = 500;

double Dot(int n, const double* a, const double* b) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

}  // namespace

// Runs the three solves one after another on the same matrix. A solve that uses all 500 iterations
// counts as failed even if the last one met the tolerance, and the remaining coordinates are then
// not tried.
MoxBoolean MoxCldImplicitSmoothOper::SolveSystem() {
  static const char* const kLines[3] = {" Solving for x ", " Solving for y ", " Solving for z "};
  const int n = static_cast<int>(_vertices.size());
  std::vector<double> centred(static_cast<size_t>(n));
  // The preconditioner reads every diagonal twice per iteration: one
  // contiguous copy instead of a row each time.
  _diagonal.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) _diagonal[i] = _matrix.GetDiagonal(static_cast<unsigned int>(i));
  for (int c = 0; c < 3; ++c) {
    MoxCldTraces::Operators().TraPutLN(kLines[c]);
    _solvingCoordinate = c;
    // Every row sums to 1, so A (x - m) = b - m: solving about the centroid
    // of b makes the stop test independent of where the mesh sits.
    double mean = 0.0;
    for (int i = 0; i < n; ++i) mean += _b[c][i];
    mean = n ? mean / n : 0.0;
    for (int i = 0; i < n; ++i) {
      // For b = 1001, 1002, 1003 the centred values are −1, 0, 1: the 1% limit is then about
      // 0.014, against about 17 for the raw values.
      centred[i] = _b[c][i] - mean;
      _x[c][i] -= mean;
    }
    double error = 0.0;
    const bool going = SolveComponent(n, centred.data(), _x[c].data(), kSolveTolerance, kMaxIterations,
                                      &_iterations[c], &error);
    // Added back even after a failed solve, so _x holds mesh coordinates again.
    for (int i = 0; i < n; ++i) _x[c][i] += mean;
    MoxCldTraces::Operators().TraPutFLN(" Iterations : %d Error : %g", _iterations[c], error);
    if (!going || _iterations[c] >= kMaxIterations) return FALSE;
  }
  return TRUE;
}

// The umbrella rows divide by their own neighbour count, so A is not symmetric in general and a
// second sequence (rr, zz, pp) runs on the transpose beside r, z and p. z has two uses: at the top
// of an iteration it holds the preconditioned residual, after the product it holds A p.
bool MoxCldImplicitSmoothOper::SolveComponent(int iN, const double* iB, double* ioX, double iTolerance,
                                              int iMaxIterations, int* oIterations, double* oError) {
  MOX_ASSERT_MSG(_matrix.GetSize() > 0 || iN == 0, "_matrix");
  const unsigned int n = static_cast<unsigned int>(iN);
  *oIterations = 0;
  *oError = 0.0;
  const double bnorm = L2Norm(iN, iB);
  // Reached for instance when all vertices share this coordinate, as in a flat mesh at z = 0: the
  // centred values are all 0.
  if (bnorm == 0.0) {
    // A regular system with b = 0 has x = 0.
    for (int i = 0; i < iN; ++i) ioX[i] = 0.0;
    return true;
  }
  std::vector<double> p(n), pp(n), r(n), rr(n), z(n), zz(n);
  MoxQalProgressBar* callback = GetCallback();
  _matrix.ATimesX(n, ioX, r.data());
  for (int i = 0; i < iN; ++i) r[i] = iB[i] - r[i];
  rr = r;
  ASolve(iN, r.data(), z.data());
  *oError = L2Norm(iN, r.data()) / bnorm;
  // The guess is the old positions, so a step whose first residual is already within the tolerance
  // ends here with 0 iterations and the guess as its answer.
  if (*oError <= iTolerance) return true;
  double bkden = 0.0;
  bool first = true;
  while (*oIterations < iMaxIterations) {
    *oIterations += 1;
    // One scale serves all three solves: iteration 20 of y reports 520 of 1500.
    if (callback && !callback->SetProgress(_solvingCoordinate * iMaxIterations + *oIterations, 3.0 * iMaxIterations))
      return false;
    ASolve(iN, rr.data(), zz.data());
    const double bknum = Dot(iN, z.data(), rr.data());
    // The first pass, and the one after a restart, has no earlier direction to combine with.
    if (first) {
      p = z;
      pp = zz;
      first = false;
    } else {
      if (bkden == 0.0) break;
      const double bk = bknum / bkden;
      for (int i = 0; i < iN; ++i) {
        p[i] = bk * p[i] + z[i];
        pp[i] = bk * pp[i] + zz[i];
      }
    }
    bkden = bknum;
    _matrix.ATimesX(n, p.data(), z.data());
    const double akden = Dot(iN, z.data(), pp.data());
    const double ak = akden != 0.0 ? bknum / akden : 0.0;
    _matrix.ATransTimesX(n, pp.data(), zz.data());
    for (int i = 0; i < iN; ++i) {
      ioX[i] += ak * p[i];
      r[i] -= ak * z[i];
      rr[i] -= ak * zz[i];
    }
    // Puts the preconditioned residual back into z, where the next iteration reads it for bknum.
    ASolve(iN, r.data(), z.data());
    *oError = L2Norm(iN, r.data()) / bnorm;
    if (*oError > iTolerance) continue;
    // The updated residual drifts from b - Ax: stop only when the true one
    // meets the test, else restart from it.
    _matrix.ATimesX(n, ioX, r.data());
    for (int i = 0; i < iN; ++i) r[i] = iB[i] - r[i];
    *oError = L2Norm(iN, r.data()) / bnorm;
    if (*oError <= iTolerance) break;
    // The old directions belong to the drifted residual, so the shadow residual is reset as well
    // and the flag makes the next pass replace p and pp.
    rr = r;
    ASolve(iN, r.data(), z.data());
    first = true;
  }
  return true;
}

// A diagonal matrix is its own transpose, so the same routine serves r and rr. When the copied
// diagonal does not have iN values, they are read from the matrix instead.
void MoxCldImplicitSmoothOper::ASolve(int iN, const double* iB, double* oX) const {
  const bool cached = _diagonal.size() == static_cast<size_t>(iN);
  for (int i = 0; i < iN; ++i) {
    const double d = cached ? _diagonal[i] : _matrix.GetDiagonal(static_cast<unsigned int>(i));
    oX[i] = d != 0.0 ? iB[i] / d : iB[i];
  }
}

double MoxCldImplicitSmoothOper::L2Norm(int iN, const double* iV) { return std::sqrt(Dot(iN, iV, iV)); }

double MoxCldImplicitSmoothOper::MaxNorm(int iN, const double* iV) {
  double largest = 0.0;
  for (int i = 0; i < iN; ++i) largest = std::fabs(iV[i]) > largest ? std::fabs(iV[i]) : largest;
  return largest;
}

void MoxCldImplicitSmoothOper::UpdateVertexPositions(MoxCldPolygon* iMesh) {
  MOX_ASSERT_MSG(!_x[0].empty() || _vertices.empty(), "_xx");
  MOX_ASSERT_MSG(!_x[1].empty() || _vertices.empty(), "_xy");
  MOX_ASSERT_MSG(!_x[2].empty() || _vertices.empty(), "_xz");
  for (size_t i = 0; i < _vertices.size(); ++i) {
    // Held vertices are not written, so they keep their position bit for bit.
    const MoxCldSparseMatrixRow* row = _matrix.GetRow(static_cast<unsigned int>(i));
    if (!row || row->IsIdentityOf(static_cast<int>(i))) continue;
    iMesh->SetPoint(_vertices[i], MoxMathPoint(_x[0][i], _x[1][i], _x[2][i]));
  }
  SetDeviationFromStart(iMesh);
}

// Compares the positions now in the mesh with _b, so a scaling done after the solve is counted
// when this is called again. Held vertices are skipped.
void MoxCldImplicitSmoothOper::SetDeviationFromStart(MoxCldPolygon* iMesh) {
  double deviation = 0.0;
  for (size_t i = 0; i < _vertices.size(); ++i) {
    const MoxCldSparseMatrixRow* row = _matrix.GetRow(static_cast<unsigned int>(i));
    if (!row || row->IsIdentityOf(static_cast<int>(i))) continue;
    MoxMathPoint now;
    iMesh->GetPoint(_vertices[i], now);
    const double d[3] = {now.GetX() - _b[0][i], now.GetY() - _b[1][i], now.GetZ() - _b[2][i]};
    const double distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (distance > deviation) deviation = distance;
  }
  SetMaxDeviation(deviation);
}
