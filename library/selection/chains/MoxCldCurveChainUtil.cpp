/*
 * FindChains runs one seed fill per chain and shares a table of taken curves between the runs.
 * ChainOf offers the operator the curves still free and translates its answer back to positions in
 * the full list.
 */
#include "MoxCldCurveChainUtil.h"

#include <algorithm>

#include "MoxCldCurvesSeedFillOper.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

namespace {
// The chain of iSeed among the curves not taken; marks its curves taken.
std::vector<int> ChainOf(MoxCldCurvesSeedFillOper& ioOper, const std::vector<MoxCurve*>& iCurves, int iSeed,
                         double iTolerance, std::vector<bool>& ioTaken) {
  MoxRawCollPV candidates;
  std::vector<int> numbers;
  for (int k = 0; k < static_cast<int>(iCurves.size()); ++k)
    if (!ioTaken[k] && k != iSeed) {
      candidates.Append(iCurves[k]);
      numbers.push_back(k);
    }
  MoxRawCollint selected;
  // The operator answers with 1-based positions among the candidates, which numbers maps back: if
  // curves 3 and 4 are the candidates, a selected 2 means curve 4.
  ioOper.Run(candidates, selected, iCurves[iSeed], iTolerance);
  std::vector<int> chain = {iSeed};
  ioTaken[iSeed] = true;
  for (int k : selected) {
    chain.push_back(numbers[k - 1]);
    ioTaken[numbers[k - 1]] = true;
  }
  return chain;
}
}  // namespace

std::vector<std::vector<int>> MoxCldCurveChainUtil::FindChains(const std::vector<MoxCurve*>& iCurves, int iSeed,
                                                               bool iAll, double iTolerance, long long* oNbTests) {
  std::vector<std::vector<int>> chains;
  if (oNbTests) *oNbTests = 0;
  const int n = static_cast<int>(iCurves.size());
  // The negated comparison also refuses a NaN tolerance.
  if (iSeed < 0 || iSeed >= n || !(iTolerance > 0.0) ||
      std::find(iCurves.begin(), iCurves.end(), nullptr) != iCurves.end())
    return chains;
  MoxRef<MoxCldCurvesSeedFillOper> oper(new MoxCldCurvesSeedFillOper());
  std::vector<bool> taken(n, false);
  std::vector<int> seeds = {iSeed};
  // iSeed comes up a second time here; the taken check skips it, like any curve an earlier chain
  // absorbed.
  for (int k = 0; iAll && k < n; ++k) seeds.push_back(k);
  for (int seed : seeds) {
    if (taken[seed]) continue;
    chains.push_back(ChainOf(*oper, iCurves, seed, iTolerance, taken));
    if (oNbTests) *oNbTests += oper->GetNbTouchingTests();
  }
  return chains;
}
