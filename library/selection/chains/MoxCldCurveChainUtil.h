#pragma once
// Every chain of a set of curves, by MoxCldCurvesSeedFillOper: the chain of a
// seed curve, then, when asked, the chain of each curve not yet in one, in
// list order, until every curve has its chain. Each run offers only the
// curves not yet taken: a taken curve belongs to another chain, so it cannot
// touch this one.
//
// Cost: one seed fill per chain over the curves left, so O(chains x curves x
// passes) touching tests at O(1) each.

#include <vector>

class MoxCurve;

class MoxCldCurveChainUtil {
 public:
  // 0-based curve numbers per chain, its seed first, then in the order of
  // selection. iSeed is 0-based; nothing for a seed outside the list, a null
  // curve in it, or a tolerance that is not positive. oNbTests (optional)
  // receives the number of touching tests made.
  static std::vector<std::vector<int>> FindChains(const std::vector<MoxCurve*>& iCurves, int iSeed, bool iAll,
                                                  double iTolerance, long long* oNbTests = nullptr);
};
