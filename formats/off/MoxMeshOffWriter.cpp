/*
 * Writes a mesh as OFF text: the keyword and counts, one line per vertex, then one line per
 * triangle. The text gathers in a string that goes to the file when it exceeds 65536 bytes and
 * once more at the end. The keyword must agree with the vertex lines, so both depend on whether
 * iData.rgb is set.
 */
#include "MoxMeshFormatWriters.h"
#include "MoxMeshTextFormat.h"

void MoxMeshWriteOff(const MoxMeshWriteData& iData, MoxMeshOutputFile& ioFile) {
  std::string text = iData.rgb ? "COFF\n" : "OFF\n";
  MoxMeshAppendNumber(text, iData.GetNbPoints());
  text += ' ';
  MoxMeshAppendNumber(text, iData.GetNbTriangles());
  text += " 0\n";
  const double* xyz = iData.xyz->data();
  for (int v = 0; v < iData.GetNbPoints(); ++v) {
    for (int k = 0; k < 3; ++k) {
      if (k) text += ' ';
      MoxMeshAppendNumber(text, xyz[3 * v + k]);
    }
    if (iData.rgb) {  // 0-1 values and an opaque alpha
      for (int k = 0; k < 3; ++k) {
        text += ' ';
        MoxMeshAppendNumber(text, (*iData.rgb)[3 * v + k] / 255.0);
      }
      text += " 1";
    }
    text += '\n';
    if (text.size() > (1 << 16)) { ioFile.Write(text); text.clear(); }
  }
  const int* corners = iData.corners->data();
  for (int t = 0; t < iData.GetNbTriangles(); ++t) {
    text += "3 ";
    // Mesh corners are 1-based and OFF indices 0-based, so corner 1 is written as 0.
    MoxMeshAppendNumber(text, corners[3 * t] - 1);
    text += ' ';
    MoxMeshAppendNumber(text, corners[3 * t + 1] - 1);
    text += ' ';
    MoxMeshAppendNumber(text, corners[3 * t + 2] - 1);
    text += '\n';
    if (text.size() > (1 << 16)) { ioFile.Write(text); text.clear(); }
  }
  ioFile.Write(text);
}
