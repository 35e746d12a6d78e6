/*
 * Wraps one decimation run on a whole mesh: it creates a contraction operator, hands it to a
 * decimator, sets the limits, runs it and turns the outcome into a triangle count or a negative
 * code.
 */
#include "MoxDecimateCldFunction.h"

#include <new>
#include <ostream>

#include "MoxCldDecimateOper.h"
#include "MoxCldEdgeCollapseOperWithAttribut.h"
#include "MoxCldPolygon.h"
#include "MoxQalOutput.h"

extern "C" int MoxDecimateCldFunction(MoxCldPolygon* iMesh, int iTriangleCount, int iDecimationType,
                                      int iStoppingCriterion, double iChordalDeviation, double iFreeEdgeDeviation) {
  if (!iMesh) return -1;
  MoxCldEdgeCollapseOperWithAttribut* collapse = new (std::nothrow) MoxCldEdgeCollapseOperWithAttribut(iMesh);
  if (!collapse) return -1;
  // Since a contraction operator is passed in, the decimator works in the mesh's own units and
  // does not rescale the deviations.
  MoxCldDecimateOper* decimate = new (std::nothrow) MoxCldDecimateOper(collapse);
  if (!decimate) {
    collapse->Release();
    return -1;
  }
  std::ostream& out = MoxQalOutput::GetOut();
  out << "Nb triangles avant decimation : " << iMesh->GetNbTriangles(TRUE) << "\n";
  decimate->SetDecimationType(static_cast<MoxCldDecimateOper::DecimationType>(iDecimationType));
  decimate->SetStoppingCriterion(static_cast<MoxCldDecimateOper::StoppingCriterion>(iStoppingCriterion));
  decimate->SetChordalDeviation(iChordalDeviation);
  decimate->SetTriangleCount(iTriangleCount);
  // When this is skipped the decimator keeps its default of DBL_MAX, which sets no practical limit
  // on free edges.
  if (iFreeEdgeDeviation > 0) decimate->SetChordalDeviationForFreeEdges(iFreeEdgeDeviation);
  int result = -2;
  if (decimate->Run(iMesh)) {
    result = iMesh->GetNbTriangles(FALSE);
    out << "Nb triangles apres decimation : " << result << "\n";
  } else {
    out << "Pb dans la decimation : " << static_cast<char>(0) << "\n";
  }
  decimate->Release();
  // The decimator took its own reference to the contraction operator, so the one from new still
  // has to be given back here.
  collapse->Release();
  return result;
}
