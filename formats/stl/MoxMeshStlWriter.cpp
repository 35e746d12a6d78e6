// STL stores each triangle with its own three corners and a facet normal;
// binary STL stores them in single precision.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "MoxMeshFormatWriters.h"
#include "MoxMeshTextFormat.h"

namespace {

// Normalised cross product of the edges from a to b and a to c, so the corner order decides which
// way it points. With a at the origin, b = (2, 0, 0) and c = (0, 3, 0), the product is (0, 0, 6)
// and the result (0, 0, 1). A triangle without area gets (0, 0, 0) instead of a division by zero.
void Normal(const double* a, const double* b, const double* c, double n[3]) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int k = 0; k < 3; ++k) n[k] = len > 0.0 ? n[k] / len : 0.0;
}

void PutFloat(unsigned char* oBytes, double iValue) {
  const float f = static_cast<float>(iValue);
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int k = 0; k < 4; ++k) oBytes[k] = static_cast<unsigned char>(bits >> (8 * k));  // little-endian
}

}  // namespace

// Both forms recompute the normal from the double positions, before any rounding to float.
void MoxMeshWriteStl(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile) {
  const double* xyz = iData.xyz->data();
  const int* corners = iData.corners->data();
  const int nb = iData.GetNbTriangles();
  if (iData.binary) {
    // The header must not start with "solid", which readers take for ASCII.
    unsigned char header[84] = {0};
    const char note[] = "binary STL";
    std::memcpy(header, note, sizeof note - 1);
    // The triangle count fills bytes 80 to 83, lowest byte first.
    for (int k = 0; k < 4; ++k) header[80 + k] = static_cast<unsigned char>(static_cast<uint32_t>(nb) >> (8 * k));
    ioFile.Write(header, sizeof header);
    // Reused for every triangle. The loop overwrites bytes 0 to 47, normal first and then three
    // corners, so the last two stay 0.
    unsigned char record[50] = {0};
    for (int t = 0; t < nb; ++t) {
      // Corners count from 1 and each point takes three doubles: corner 5 starts at xyz + 12.
      const double* p[3] = {xyz + 3 * (corners[3 * t] - 1), xyz + 3 * (corners[3 * t + 1] - 1),
                            xyz + 3 * (corners[3 * t + 2] - 1)};
      double n[3];
      Normal(p[0], p[1], p[2], n);
      for (int k = 0; k < 3; ++k) PutFloat(record + 4 * k, n[k]);
      for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) PutFloat(record + 12 + 12 * c + 4 * k, p[c][k]);
      ioFile.Write(record, sizeof record);
    }
    return;
  }
  std::string text = "solid mesh\n";
  for (int t = 0; t < nb; ++t) {
    const double* p[3] = {xyz + 3 * (corners[3 * t] - 1), xyz + 3 * (corners[3 * t + 1] - 1),
                          xyz + 3 * (corners[3 * t + 2] - 1)};
    double n[3];
    Normal(p[0], p[1], p[2], n);
    text += "facet normal";
    for (double c : n) {
      text += ' ';
      MoxMeshAppendNumber(text, c);
    }
    text += "\n outer loop\n";
    for (const double* q : p) {
      text += "  vertex";
      for (int k = 0; k < 3; ++k) {
        text += ' ';
        MoxMeshAppendNumber(text, q[k]);
      }
      text += '\n';
    }
    text += " endloop\nendfacet\n";
    // Flushed between facets once past 64 KiB, which bounds the memory used for large meshes.
    if (text.size() > (1 << 16)) { ioFile.Write(text); text.clear(); }
  }
  text += "endsolid mesh\n";
  ioFile.Write(text);
}
