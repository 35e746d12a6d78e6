// moxmesh convert: rewrites a mesh in another format (by extension), with
// the colours, per-vertex properties and curves the file holds wherever the
// target format has room for them.
#include <string>

#include "MoxMeshArrays.h"
#include "MoxMeshFileFormat.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
// Reads a mesh file into plain arrays, removes what the target format has no room for and writes
// the arrays out again. RunConvert settles the format from the output path before it loads
// anything, so a bad extension costs no reading time. The same report collects the input's counts
// and the warnings from DropWhatTheFormatCannotHold, and is printed only once the file has been
// written.
const char* const kCommand = "convert";

// Drops what iFormat cannot hold, with a warning for each kind of data.
void DropWhatTheFormatCannotHold(MoxMeshFileFormat iFormat, MoxMeshArrays& ioArrays, MoxToolReport& ioReport) {
  const std::string format = MoxMeshFileFormatName(iFormat);
  if (!ioArrays.properties.empty() && iFormat != eMoxMeshPly) {
    ioReport.Add("warning: properties", std::to_string(ioArrays.properties.size()) +
                                            " per-vertex properties dropped: " + format + " cannot hold them (PLY can)");
    // Cleared as well as reported, so the writer is never handed data its format cannot store.
    ioArrays.properties.clear();
  }
  if (!ioArrays.rgb.empty() && iFormat == eMoxMeshStl) {
    ioReport.Add("warning: colours", std::string("vertex colours dropped: STL cannot hold them (PLY, OBJ and OFF can)"));
    ioArrays.rgb.clear();
  }
  if (!ioArrays.polylines.empty() && iFormat != eMoxMeshPly && iFormat != eMoxMeshObj) {
    ioReport.Add("warning: polylines", std::to_string(ioArrays.polylines.size()) + " polylines dropped: " + format +
                                           " cannot hold them (PLY and OBJ can)");
    ioArrays.polylines.clear();
  }
  // Unlike the cases above, this depends on the format alone: every STL output gets the warning,
  // and nothing is removed from the arrays.
  if (iFormat == eMoxMeshStl) {
    ioReport.Add("warning: numbering",
                 std::string("STL stores corners, not vertices: vertex numbers and unused vertices are not kept"));
  }
}

int RunConvert(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  MoxMeshWriteOptions options;
  // Binary is the default, and --ascii is the only way to turn it off.
  options.binary = ioArgs.Has("ascii") ? FALSE : TRUE;
  const bool forceDouble = ioArgs.Has("double");
  ioArgs.Has("keep-numbering");  // a conversion always keeps the numbering
  if (!MoxToolCheckUnknownOptions(kCommand, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 2) return MoxToolFail(kCommand, "expects an input and an output file", 2);
  const std::string input = ioArgs.Positional()[0], output = ioArgs.Positional()[1];
  bool gzip = false;
  const MoxMeshFileFormat format = MoxMeshFileFormatOfPath(output.c_str(), gzip);
  if (format == eMoxMeshUnknown)
    return MoxToolFail(kCommand, output + ": unknown format: use .obj, .ply, .stl or .off (optionally + .gz)", 2);
  MoxMeshArrays arrays;
  if (!MoxToolLoadArrays(kCommand, input, arrays)) return 1;

  MoxToolReport report;
  report.Add("file", input);
  // Counted before anything is dropped, so these figures describe the input file and the warnings
  // that follow say what the output lacks.
  report.Add("vertices", static_cast<long long>(arrays.GetNbPoints()));
  report.Add("triangles", static_cast<long long>(arrays.GetNbTriangles()));
  report.Add("polylines", static_cast<long long>(arrays.polylines.size()));
  report.Add("per-vertex properties", static_cast<long long>(arrays.properties.size()));
  report.Add("colours", std::string(arrays.rgb.empty() ? "no" : "yes"));
  DropWhatTheFormatCannotHold(format, arrays, report);
  // Floats are written only when the input held floats and --double is absent. An input in double
  // precision stays double either way, so the option matters only for float input.
  options.singlePrecision = arrays.singlePrecision && !forceDouble ? TRUE : FALSE;
  MoxMeshIOError error;
  // A failed write returns here, before the report is printed, so the warnings gathered so far are
  // not shown.
  if (!MoxMeshWriter::Write(output.c_str(), arrays, options, error)) return MoxToolFail(kCommand, error.ToString());
  report.Add("written", output);
  report.Print(json);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Convert, "convert", "rewrites a mesh as OBJ, PLY, STL or OFF (by extension, .gz compresses)",
                 "  moxmesh convert INPUT OUTPUT [--ascii] [--double] [--json]\n"
                 "  Keeps every vertex number, the vertex colours, per-vertex properties and polylines\n"
                 "  wherever the output format holds them, and warns for each kind it has to drop.\n"
                 "  A PLY output keeps float positions of a float input unless --double.",
                 "ascii json", RunConvert, 0);
