#pragma once
// Base of the implicit smoothing operators: their parameters, the parameter
// trace, the enclosed volume and the scaling used to preserve it.
//
// Parameters persist across runs; the maximum deviation is the result of the
// last run. Positions are read and written in single precision.

#include "MoxCldGeometricalOper.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;

class MoxCldMeshSmoothOper : public MoxCldGeometricalOper {
  MOX_DECLARE_CLASS(MoxCldMeshSmoothOper)
 public:
  MoxCldMeshSmoothOper();

  // Clamped to [0, 1]; default 1.
  void SetIntensity(double iIntensity);
  double GetIntensity() const { return _intensity; }
  // Multiplies the intensity: the system's time value is step x intensity.
  // Default 1.
  void SetTimeStep(int iTimeStep) { _timeStep = iTimeStep; }
  int GetTimeStep() const { return _timeStep; }
  // Stored and traced only; the implicit solver uses its own tolerance.
  void SetTolerance(double iTolerance) { _tolerance = iTolerance; }
  double GetTolerance() const { return _tolerance; }
  void SetToleranceFlag(unsigned char iFlag) { _toleranceFlag = iFlag; }
  unsigned char GetToleranceFlag() const { return _toleranceFlag; }
  // TRUE (default): hole vertices move along their hole curve; FALSE: held.
  void SetSmoothHoles(unsigned char iSmoothHoles) { _smoothHoles = iSmoothHoles; }
  unsigned char GetSmoothHoles() const { return _smoothHoles; }
  // TRUE: after the solve the moved vertices are scaled about their centroid
  // so that the enclosed volume is the one before. Default FALSE.
  void SetVolumePreserve(unsigned char iVolumePreserve) { _volumePreserve = iVolumePreserve; }
  unsigned char GetVolumePreserve() const { return _volumePreserve; }
  // Largest vertex displacement of the last run (smoothing and scaling).
  double GetMaxDeviation() const { return _maxDeviation; }

  // Enclosed volume of the valid triangles, every free-edge loop closed by a
  // fan to its centroid; 0 for a null mesh. Computed in double about a point
  // of the mesh, so it does not depend on where the scan sits in space.
  // O(T + hole points).
  virtual double Volume(MoxCldPolygon* iMesh);
  // Six times the signed volume of the tetrahedron (origin, a, b, c):
  // ((b - a) x (c - a)) . (a + b + c) / 3.
  static float PyramidVolume(const float* iA, const float* iB, const float* iC);

 protected:
  ~MoxCldMeshSmoothOper() override;

  void SetMaxDeviation(double iDeviation) { _maxDeviation = iDeviation; }
  // Writes the parameters on the operators' trace channel when it is on.
  void PrintParameters() const;
  // Multiplies the offsets of the listed vertices from their centroid by
  // iFactor (single precision). Every live vertex for an empty list.
  void Scale(MoxCldPolygon* iMesh, float iFactor, const MoxRawCollint& iVertices = MoxRawCollint());

 private:
  double _intensity = 1.0;
  int _timeStep = 1;
  double _tolerance = 0.1;
  double _maxDeviation = 0.0;
  unsigned char _smoothHoles = 1;
  unsigned char _toleranceFlag = 0;
  unsigned char _volumePreserve = 0;
};
