#pragma once
// A parameter (u, v) on a surface. Plain value.

class MoxSurParam {
 public:
  MoxSurParam() = default;
  MoxSurParam(double iU, double iV) : _u(iU), _v(iV) {}

  double GetU() const { return _u; }
  double GetV() const { return _v; }
  void GetParams(double& oU, double& oV) const {
    oU = _u;
    oV = _v;
  }
  void SetParams(double iU, double iV) {
    _u = iU;
    _v = iV;
  }

 private:
  double _u = 0.0, _v = 0.0;
};
