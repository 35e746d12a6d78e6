#pragma once
// The per-format writers behind MoxMeshWriter. They get data that has been
// checked (indices in range, finite coordinates, sizes consistent, the format
// able to hold it) and only write it.

#include <cstdint>
#include <string>
#include <vector>

#include "MoxMeshOutputFile.h"
#include "MoxMeshVertexProperty.h"

struct MoxMeshWriteData {
  const std::vector<double>* xyz = nullptr;
  const std::vector<int>* corners = nullptr;  // 1-based
  std::vector<const MoxMeshVertexProperty*> properties;
  const std::vector<uint8_t>* rgb = nullptr;  // null or 3 per vertex
  std::vector<const std::vector<int>*> polylines;
  bool binary = true;
  bool singlePrecision = false;  // PLY positions as float

  int GetNbPoints() const { return static_cast<int>(xyz->size() / 3); }
  int GetNbTriangles() const { return static_cast<int>(corners->size() / 3); }
};

void MoxMeshWriteObj(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile);
void MoxMeshWritePly(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile);
void MoxMeshWriteStl(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile);
void MoxMeshWriteOff(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile);
