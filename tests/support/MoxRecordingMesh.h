#pragma once
// A mesh that records the calls an operator makes on it (the edits and the
// state changes whose order operators fix), for tests of that order.

#include <string>
#include <vector>

#include "MoxCldPolygonQal.h"

class MoxRecordingMesh : public MoxCldPolygonQal {
 public:
  // A copy of iSource's points and valid triangles, with one reference and
  // an empty record.
  static MoxRecordingMesh* CopyOf(const MoxCldPolygon& iSource);

  void Optimize() override {
    calls.push_back("Optimize");
    MoxCldPolygonQal::Optimize();
  }
  void ReleaseOptimization() override {
    calls.push_back("ReleaseOptimization");
    MoxCldPolygonQal::ReleaseOptimization();
  }
  void NotifyChanged() override {
    calls.push_back("NotifyChanged");
    MoxCldPolygonQal::NotifyChanged();
  }
  void CompleteUpdate() override {
    calls.push_back("CompleteUpdate");
    MoxCldPolygonQal::CompleteUpdate();
  }
  void EndDeletion() override {
    calls.push_back("EndDeletion");
    MoxCldPolygonQal::EndDeletion();
  }
  void DeactivateAll() override {
    calls.push_back("DeactivateAll");
    MoxCldPolygonQal::DeactivateAll();
  }
  void ActivateVertex(int iVertex) override {
    calls.push_back("ActivateVertex");
    MoxCldPolygonQal::ActivateVertex(iVertex);
  }
  MoxBoolean RemoveTriangle(int iTriangle) override {
    calls.push_back("RemoveTriangle");
    return MoxCldPolygonQal::RemoveTriangle(iTriangle);
  }
  MoxBoolean RemoveVertex(int iVertex) override {
    calls.push_back("RemoveVertex");
    return MoxCldPolygonQal::RemoveVertex(iVertex);
  }
  int AddTriangle(const int iCorners[3]) override {
    calls.push_back("AddTriangle");
    return MoxCldPolygonQal::AddTriangle(iCorners);
  }

  // The record with runs of one call folded into one entry.
  std::vector<std::string> Folded() const;

  std::vector<std::string> calls;
};
