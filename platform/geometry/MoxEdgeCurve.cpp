/*
 * Forwards range, evaluation and degree to the reference curve, keeping no geometry of its own.
 */
#include "MoxEdgeCurve.h"

#include "MoxFatalError.h"
#include "MoxNurbsCurve.h"

MOX_IMPLEMENT_CLASS(MoxEdgeCurve, 1, "MoxCurve", "MoxCldPlatform")

MoxEdgeCurve::MoxEdgeCurve(MoxGeoFactory* iFactory, MoxNurbsCurve* iReference)
    : MoxCurve(iFactory), _reference(iReference) {
  MOX_ASSERT(iReference);
  // Keeps the reference alive as long as this curve; the destructor's Release balances it.
  _reference->AddRef();
}

MoxEdgeCurve::~MoxEdgeCurve() { _reference->Release(); }

void MoxEdgeCurve::GetParamRange(double& oLow, double& oHigh) const { _reference->GetParamRange(oLow, oHigh); }

MoxMathPoint MoxEdgeCurve::Evaluate(double iParam) const { return _reference->Evaluate(iParam); }

int MoxEdgeCurve::GetDegree() const { return _reference->GetDegree(); }
