/*
 * Turns a mesh into OBJ text: a comment with the counts, then the vertices, the triangles and the
 * polylines. The text gathers in one string that is passed to the file once it exceeds 65536 bytes
 * and again at the end, so the buffer stays small for large meshes. Corner and polyline numbers go
 * out unchanged, being 1-based as OBJ wants them.
 */
#include "MoxMeshFormatWriters.h"
#include "MoxMeshTextFormat.h"

void MoxMeshWriteObj(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile) {
  std::string text = "# " + std::to_string(iData.GetNbPoints()) + " vertices, " +
                     std::to_string(iData.GetNbTriangles()) + " triangles\n";
  const double* xyz = iData.xyz->data();
  for (int v = 0; v < iData.GetNbPoints(); ++v) {
    text += "v ";
    for (int k = 0; k < 3; ++k) {
      if (k) text += ' ';
      MoxMeshAppendNumber(text, xyz[3 * v + k]);
    }
    if (iData.rgb)  // colours as 0-1 values, which read back to the same bytes
      for (int k = 0; k < 3; ++k) {
        text += ' ';
        // A byte of 51 is written as 0.2, and 0.2 * 255 gives 51 again.
        MoxMeshAppendNumber(text, (*iData.rgb)[3 * v + k] / 255.0);
      }
    text += '\n';
    if (text.size() > (1 << 16)) { ioFile.Write(text); text.clear(); }
  }
  const int* corners = iData.corners->data();
  for (int t = 0; t < iData.GetNbTriangles(); ++t) {
    text += "f ";
    MoxMeshAppendNumber(text, corners[3 * t]);
    text += ' ';
    MoxMeshAppendNumber(text, corners[3 * t + 1]);
    text += ' ';
    MoxMeshAppendNumber(text, corners[3 * t + 2]);
    text += '\n';
    if (text.size() > (1 << 16)) { ioFile.Write(text); text.clear(); }
  }
  for (const std::vector<int>* polyline : iData.polylines) {
    text += 'l';
    for (int v : *polyline) {
      text += ' ';
      MoxMeshAppendNumber(text, v);
    }
    text += '\n';
    if (text.size() > (1 << 16)) { ioFile.Write(text); text.clear(); }
  }
  ioFile.Write(text);
}
