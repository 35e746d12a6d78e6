// PLY with double-precision positions (nothing is lost; float on request),
// float properties,
// uchar colours, triangles as "list uchar int vertex_indices" and polylines
// as an "edge" element of consecutive vertex pairs. Binary is little-endian.

#include <cstdint>
#include <cstring>
#include <utility>

#include "MoxMeshFormatWriters.h"
#include "MoxMeshTextFormat.h"

namespace {

// The type of the argument alone fixes how many bytes go out, so it must match the type declared
// in the PLY header: a double adds 8 bytes, an int32_t 4. Passing another type would shift
// everything after it in a binary file.
template <typename T>
void PutLittleEndian(std::string& ioBytes, T iValue) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &iValue, sizeof(T));
  // The first byte of a 16-bit 1 is 1 only on a little-endian machine; elsewhere the bytes are
  // mirrored in place before they are appended.
  const uint16_t probe = 1;
  if (*reinterpret_cast<const unsigned char*>(&probe) != 1)
    for (size_t k = 0; k < sizeof(T) / 2; ++k) std::swap(b[k], b[sizeof(T) - 1 - k]);
  ioBytes.append(reinterpret_cast<const char*>(b), sizeof(T));
}

// A polyline of n vertices gives n - 1 edges, so polylines of 4 and 2 points give 3 + 1 = 4. The
// sum must equal the number of pairs written at the end of MoxMeshWritePly, because the header
// announces it.
size_t NbEdges(const MoxMeshWriteData& iData) {
  size_t n = 0;
  for (const std::vector<int>* polyline : iData.polylines) n += polyline->size() - 1;
  return n;
}

}  // namespace

// Builds header and body in one string that is emptied into the file whenever it passes 64 KiB.
// The body must follow the header's element order, vertices, faces, edges, and within a vertex the
// order position, properties, colour.
void MoxMeshWritePly(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile) {
  const int nbPoints = iData.GetNbPoints();
  const size_t nbEdges = NbEdges(iData);
  std::string out = "ply\nformat ";
  out += iData.binary ? "binary_little_endian 1.0\n" : "ascii 1.0\n";
  out += "element vertex " + std::to_string(nbPoints) + "\n";
  out += iData.singlePrecision ? "property float x\nproperty float y\nproperty float z\n"
                               : "property double x\nproperty double y\nproperty double z\n";
  for (const MoxMeshVertexProperty* p : iData.properties) out += "property float " + p->name + "\n";
  if (iData.rgb) out += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
  out += "element face " + std::to_string(iData.GetNbTriangles()) + "\n";
  out += "property list uchar int vertex_indices\n";
  // Without edges the element is left out altogether, whereas the face element is declared even
  // with a count of 0.
  if (nbEdges) out += "element edge " + std::to_string(nbEdges) + "\nproperty int vertex1\nproperty int vertex2\n";
  out += "end_header\n";

  const double* xyz = iData.xyz->data();
  for (int v = 0; v < nbPoints; ++v) {
    if (iData.binary) {
      for (int k = 0; k < 3; ++k)
        if (iData.singlePrecision)
          PutLittleEndian(out, static_cast<float>(xyz[3 * v + k]));
        else
          PutLittleEndian(out, xyz[3 * v + k]);
      for (const MoxMeshVertexProperty* p : iData.properties) PutLittleEndian(out, p->values[v]);
      // Colour channels are single bytes, so they are copied as they are, with no byte order to
      // settle.
      if (iData.rgb) out.append(reinterpret_cast<const char*>(iData.rgb->data() + 3 * v), 3);
    } else {
      for (int k = 0; k < 3; ++k) {
        if (k) out += ' ';
        if (iData.singlePrecision)
          MoxMeshAppendNumber(out, static_cast<float>(xyz[3 * v + k]));
        else
          MoxMeshAppendNumber(out, xyz[3 * v + k]);
      }
      for (const MoxMeshVertexProperty* p : iData.properties) {
        out += ' ';
        MoxMeshAppendNumber(out, static_cast<double>(p->values[v]));
      }
      if (iData.rgb)
        for (int k = 0; k < 3; ++k) {
          out += ' ';
          MoxMeshAppendNumber(out, static_cast<int>((*iData.rgb)[3 * v + k]));
        }
      out += '\n';
    }
    // The check runs after a complete vertex, so the string exceeds 65536 bytes by less than one
    // record, apart from the header in the first block.
    if (out.size() > (1 << 16)) { ioFile.Write(out); out.clear(); }
  }
  const int* corners = iData.corners->data();
  for (int t = 0; t < iData.GetNbTriangles(); ++t) {
    if (iData.binary) {
      // The list length is a single byte of value 3 here, matching "list uchar", and the character
      // 3 in the ASCII branch.
      out += '\3';
      // Corners count from 1 in memory and from 0 in PLY: 1 2 3 is written as 0 1 2.
      for (int k = 0; k < 3; ++k) PutLittleEndian(out, static_cast<int32_t>(corners[3 * t + k] - 1));
    } else {
      out += "3";
      for (int k = 0; k < 3; ++k) {
        out += ' ';
        MoxMeshAppendNumber(out, corners[3 * t + k] - 1);
      }
      out += '\n';
    }
    if (out.size() > (1 << 16)) { ioFile.Write(out); out.clear(); }
  }
  // Each inner vertex ends one edge and starts the next: the polyline 4 7 9 becomes the pairs 3 6
  // and 6 8. A single-vertex polyline writes nothing.
  for (const std::vector<int>* polyline : iData.polylines)
    for (size_t k = 0; k + 1 < polyline->size(); ++k) {
      const int a = (*polyline)[k] - 1, b = (*polyline)[k + 1] - 1;
      if (iData.binary) {
        PutLittleEndian(out, static_cast<int32_t>(a));
        PutLittleEndian(out, static_cast<int32_t>(b));
      } else {
        MoxMeshAppendNumber(out, a);
        out += ' ';
        MoxMeshAppendNumber(out, b);
        out += '\n';
      }
      if (out.size() > (1 << 16)) { ioFile.Write(out); out.clear(); }
    }
  // Writes what has gathered since the last flush; for a small mesh that is the whole file, header
  // included.
  ioFile.Write(out);
}
