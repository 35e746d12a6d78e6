#pragma once
// The length of a curve over its whole parameter range: exact for a
// polyline (the sum of its spans), the length of a fine tessellation
// (chord error below a millionth of the curve's box) for any other curve.
// 0 for a curve of no length or a null curve.

class MoxCurve;

class MoxMassProperties1D {
 public:
  explicit MoxMassProperties1D(const MoxCurve* iCurve);

  double GetLength() const { return _length; }

 private:
  double _length = 0.0;
};
