#pragma once
// Curves written as words for the curve tests: letter A is vertex point 1
// at (1, 0, 0), B vertex point 2 at (2, 0, 0), and so on, so that "ABCA" is
// a closed loop and cases read like the sequences they test.

#include <string>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"

inline MoxCldMeshPoint MoxLetterPoint(char iLetter) {
  const int number = iLetter - 'A' + 1;
  MoxCldMeshPoint point;
  point.SetVertex(number);
  point.SetPosition(MoxMathPoint(number, 0, 0));
  return point;
}

inline void MoxFillCurve(MoxCldMeshCurve& oCurve, const std::string& iWord) {
  oCurve.RemoveAllPoints();
  for (char letter : iWord) oCurve.AppendPoint(MoxLetterPoint(letter));
}

// The curve as a word; '?' for a point that is no vertex point.
inline std::string MoxCurveWord(const MoxCldMeshCurve& iCurve) {
  std::string word;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int vertex = 0;
    word += point.GetVertex(vertex) ? static_cast<char>('A' + vertex - 1) : '?';
  }
  return word;
}
