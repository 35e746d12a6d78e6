// moxmesh curvature: mean and Gaussian curvature per vertex. Writes them as
// PLY vertex properties and as vertex colours on a ramp over the focus (the
// most populated value range) or a percentile range, so that any viewer
// shows them, and prints a histogram of the coloured quantity with the focus
// marked.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldCurvatureOper.h"
#include "MoxCldPolygon.h"
#include "MoxICldMesh.h"
#include "MoxMeshWriteOptions.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolCurvatureColours.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
// Computes two curvatures per vertex, picks a value window for each and maps values in that window
// to colours. ComputeCurvatures fills one Quantity each for mean and Gaussian, and Summarize then
// derives the windows that Ramp, Histogram and the report read. Values are indexed by point number
// minus one throughout, with NaN where a number has no vertex, which keeps them aligned with the
// colours and properties written. The command and MoxToolCurvatureColours share this path, the
// latter with default settings and no output.
const char* kName = "curvature";

// One quantity over the live vertices, with its focus window in values and
// the window its colours span.
struct Quantity {
  std::string name;
  std::vector<float> values;  // per point number - 1; NaN where no vertex
  // Both are fractions of the span from minimum to maximum, not curvature values; Summarize
  // converts them.
  float position = 0.0f, range = 0.0f;
  double minimum = 0.0, maximum = 0.0, median = 0.0;
  double focusLow = 0.0, focusHigh = 0.0;  // the focus as values
  double low = 0.0, high = 0.0;            // the colour window

  // Needs values, position and range to be filled in first. It sorts a copy, since the order of
  // values carries the point numbers.
  void Summarize(bool iPercentileWindow) {
    std::vector<float> live;
    for (float v : values)
      if (!std::isnan(v)) live.push_back(v);
    // With no live value all the limits stay 0, and the percentile indices below are never applied
    // to an empty vector.
    if (live.empty()) return;
    std::sort(live.begin(), live.end());
    minimum = live.front();
    maximum = live.back();
    // For an even count this is the upper of the two middle values: the third of four.
    median = live[live.size() / 2];
    // As wide as the focus range, centred on the peak, moved inside
    // [minimum, maximum] when the peak lies near one end.
    const double span = maximum - minimum;
    // At least 1/255 of the span, so a focus range of 0 still gives a window of some width.
    const double width = std::max(range, 1.0f / 255.0f) * span;
    // With values from 0 to 10, position 0.1 and range 0.4, the width is 4 and the centred window
    // would run from -1 to 3. The next line shifts it to 0 to 4, keeping its width.
    focusLow = minimum + position * span - 0.5 * width;
    focusLow = std::max(minimum, std::min(focusLow, maximum - width));
    focusHigh = focusLow + width;
    low = focusLow;
    high = focusHigh;
    if (iPercentileWindow) {
      // Cuts 2% off each end: of 1000 sorted values these are indices 20 and 979. Below 50 values
      // nothing is cut and the window is the full range.
      low = live[live.size() / 50];
      high = live[live.size() - 1 - live.size() / 50];
    }
    // Reached when the window has no width, for example when the two percentiles are equal. If all
    // values are equal, low and high still coincide afterwards, which Ramp and Histogram both
    // allow for.
    if (!(high > low)) {
      low = minimum;
      high = maximum;
    }
  }
  // Bins of the 256-bin histogram the focus spans.
  int FocusBins() const { return static_cast<int>(std::lround(range * 255.0f)); }
};

// Blue, cyan, green, yellow, red from low to high; grey without a value.
void Ramp(float iValue, double iLow, double iHigh, uint8_t oRgb[3]) {
  if (std::isnan(iValue)) {
    oRgb[0] = oRgb[1] = oRgb[2] = 128;
    return;
  }
  // A window without width maps every value to the middle of the ramp, which is green, and avoids
  // a division by zero.
  double t = iHigh > iLow ? (iValue - iLow) / (iHigh - iLow) : 0.5;
  t = std::min(1.0, std::max(0.0, t));
  static const double stops[5][3] = {{0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}};
  const double x = t * 4.0;
  // Capped so that stops[k + 1] exists at the top end: t = 1 gives x = 4, k = 3 and f = 1, which
  // is pure red. In between, t = 0.125 gives k = 0 and f = 0.5, so the colour is 0, 128, 255.
  const int k = std::min(3, static_cast<int>(x));
  const double f = x - k;
  for (int c = 0; c < 3; ++c)
    oRgb[c] = static_cast<uint8_t>(std::lround(stops[k][c] + f * (stops[k + 1][c] - stops[k][c])));
}

// Counts over iBins equal bins of [low, high], plus those below and above.
std::vector<long long> Histogram(const Quantity& iQuantity, int iBins, long long& oBelow, long long& oAbove) {
  std::vector<long long> counts(static_cast<size_t>(iBins), 0);
  oBelow = oAbove = 0;
  const double width = (iQuantity.high - iQuantity.low) / iBins;
  for (float v : iQuantity.values) {
    if (std::isnan(v)) continue;
    if (v < iQuantity.low) {
      ++oBelow;
    } else if (v > iQuantity.high) {
      ++oAbove;
    } else {
      const int bin = width > 0.0 ? static_cast<int>((v - iQuantity.low) / width) : 0;
      // A value equal to high is inside the window but computes to one bin too many. With 20 bins
      // over 0 to 10, the value 10 gives bin 20 and is counted in bin 19, so the last bin includes
      // its upper end.
      ++counts[static_cast<size_t>(std::min(iBins - 1, std::max(0, bin)))];
    }
  }
  return counts;
}

void PrintHistogram(const Quantity& iQuantity, int iBins, bool iFocusWindow) {
  long long below = 0, above = 0;
  const std::vector<long long> counts = Histogram(iQuantity, iBins, below, above);
  // Kept at 1 or more because it divides the bar lengths, and every bin can be empty when no
  // vertex has a value.
  const long long largest = std::max(1LL, *std::max_element(counts.begin(), counts.end()));
  const double width = (iQuantity.high - iQuantity.low) / iBins;
  std::printf("\n%s curvature over the colour window [%.6g, %.6g], blue to red; * = in the focus [%.6g, %.6g]:\n",
              iQuantity.name.c_str(), iQuantity.low, iQuantity.high, iQuantity.focusLow, iQuantity.focusHigh);
  if (below) std::printf("    %-27s %9lld\n", "below the window", below);
  for (int b = 0; b < iBins; ++b) {
    const double from = iQuantity.low + b * width, to = from + width;
    // A bin is starred when it overlaps the focus at all; one that only touches the focus at an
    // end is not.
    const bool focus = to > iQuantity.focusLow && from < iQuantity.focusHigh;
    // The fullest bin gets 50 characters. Multiplying before the integer division matters: 30 of
    // 120 gives 12, while dividing first would give 0 for every bin but the fullest.
    const int bar = static_cast<int>(50 * counts[b] / largest);
    std::printf("  %c [%11.5g, %11.5g) %9lld %s\n", focus ? '*' : ' ', from, to, counts[b],
                std::string(static_cast<size_t>(bar), '#').c_str());
  }
  if (above) std::printf("    %-27s %9lld\n", "above the window", above);
  if (iFocusWindow && iQuantity.FocusBins() <= 2)
    std::printf("  the focus spans %d of 256 bins: outliers stretch the value range (--window percentile spreads "
                "the colours)\n",
                iQuantity.FocusBins());
}

// The quantity's name prefixes the keys, so mean and Gaussian can share one report.
void AddQuantity(MoxToolReport& ioReport, const Quantity& iQuantity, int iBins) {
  const std::string p = iQuantity.name + "_";
  ioReport.Add(p + "min", iQuantity.minimum);
  ioReport.Add(p + "max", iQuantity.maximum);
  ioReport.Add(p + "median", iQuantity.median);
  ioReport.Add(p + "focus_position", static_cast<double>(iQuantity.position));
  ioReport.Add(p + "focus_range", static_cast<double>(iQuantity.range));
  ioReport.Add(p + "focus_low", iQuantity.focusLow);
  ioReport.Add(p + "focus_high", iQuantity.focusHigh);
  ioReport.Add(p + "colour_low", iQuantity.low);
  ioReport.Add(p + "colour_high", iQuantity.high);
  long long below = 0, above = 0;
  std::vector<std::string> json;
  // The call in the loop header runs once and also sets below and above, so those two can only be
  // added after the loop.
  for (long long c : Histogram(iQuantity, iBins, below, above)) json.push_back(std::to_string(c));
  ioReport.AddJsonArray(p + "histogram", json);
  ioReport.Add(p + "below_window", below);
  ioReport.Add(p + "above_window", above);
}

// Takes the text by value because it lowers its case, so ".PLY" matches too. iEnd is not lowered
// and must be given in lower case. The unsigned char parameter keeps tolower defined for bytes
// above 127.
bool EndsWith(std::string iText, const std::string& iEnd) {
  std::transform(iText.begin(), iText.end(), iText.begin(), [](unsigned char c) { return std::tolower(c); });
  return iText.size() >= iEnd.size() && iText.compare(iText.size() - iEnd.size(), iEnd.size(), iEnd) == 0;
}

// The command line, checked.
struct CurvatureSettings {
  bool json = false;
  std::string path, output, colour = "mean", window = "focus";
  int bins = 20;
};

// Reads and checks the options; 0, or the exit status after the message.
int ParseCurvature(MoxToolArgs& ioArgs, CurvatureSettings& oSettings) {
  CurvatureSettings& s = oSettings;
  s.json = ioArgs.Has("json");
  s.output = ioArgs.Get("output");
  s.colour = ioArgs.Get("color", "mean");
  s.window = ioArgs.Get("window", "focus");
  std::string error;
  if (!ioArgs.GetInt("bins", 20, s.bins, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  s.path = ioArgs.Positional()[0];
  // Needed because later code tests for one of the two words only: without this check a misspelt
  // quantity would silently be taken as gaussian, and a misspelt window as focus.
  if (s.colour != "mean" && s.colour != "gaussian") return MoxToolFail(kName, "--color is mean or gaussian", 2);
  if (s.window != "focus" && s.window != "percentile") return MoxToolFail(kName, "--window is focus or percentile", 2);
  if (s.bins < 1 || s.bins > 256) return MoxToolFail(kName, "--bins is 1 to 256", 2);
  return 0;
}

// Both curvatures per vertex number, summarised; false after the message.
bool ComputeCurvatures(const CurvatureSettings& iSettings, MoxCldPolygon* iMesh, Quantity& oMean, Quantity& oGaussian,
                       int& oNbVertices, double& oSeconds) {
  void* out = nullptr;
  if (iMesh->QueryInterface(IID_MoxICldMesh, &out) != S_OK) {
    MoxToolFail(kName, "the mesh offers no extension for vertex attributes");
    return false;
  }
  MoxRef<MoxICldMesh> extension(static_cast<MoxICldMesh*>(out));
  MoxRef<MoxCldCurvatureOper> oper(new MoxCldCurvatureOper());
  MoxTimer timer;
  timer.Start();
  const MoxBoolean computed = oper->ComputeCurvatures(extension.Get());
  timer.Stop();
  // The timer counts in milliseconds.
  oSeconds = timer.GetElapsed() / 1000.0;
  if (!computed) {
    MoxToolFail(kName, "the curvature could not be computed");
    return false;
  }
  oMean.name = "mean";
  oGaussian.name = "gaussian";
  oMean.position = oper->GetMeanFocusPosition();
  oMean.range = oper->GetMeanFocusRange();
  oGaussian.position = oper->GetGaussianFocusPosition();
  oGaussian.range = oper->GetGaussianFocusRange();
  oNbVertices = 0;
  // Runs over the point numbers, not just the live vertices. A number without a vertex still adds
  // NaN, so that index v - 1 keeps meaning point v; oNbVertices counts the live ones alone.
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    float h = NAN, g = NAN;
    if (iMesh->IsAVertex(v)) {
      // Attribute 1 is read as the mean and 2 as the Gaussian curvature. The call fills raw bytes,
      // so the variables must have the type stored, here float.
      extension->GetVertexAttribute(v, 1, reinterpret_cast<char*>(&h));
      extension->GetVertexAttribute(v, 2, reinterpret_cast<char*>(&g));
      ++oNbVertices;
    }
    oMean.values.push_back(h);
    oGaussian.values.push_back(g);
  }
  // Comes last because it reads the complete values and the focus taken from the operator.
  oMean.Summarize(iSettings.window == "percentile");
  oGaussian.Summarize(iSettings.window == "percentile");
  return true;
}

// Colours of the shown quantity, and both values as PLY properties; oNote
// says what a format other than PLY leaves out.
bool SaveCurvatures(const CurvatureSettings& iSettings, MoxCldPolygon* iMesh, const Quantity& iMean,
                    const Quantity& iGaussian, std::string& oNote) {
  const Quantity& shown = iSettings.colour == "mean" ? iMean : iGaussian;
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  MoxMeshWriteOptions options;
  options.rgb.resize(3 * static_cast<size_t>(nbPoints));
  // Numbers without a vertex get grey, so the array has three bytes for each point number.
  for (int v = 0; v < nbPoints; ++v) Ramp(shown.values[v], shown.low, shown.high, &options.rgb[3 * v]);
  if (EndsWith(iSettings.output, ".ply") || EndsWith(iSettings.output, ".ply.gz")) {
    for (const Quantity* q : {&iMean, &iGaussian}) {
      MoxMeshVertexProperty property;
      property.name = q->name + "_curvature";
      // The property also needs one entry per point number; where there is no value 0 is written
      // in place of NaN.
      for (float v : q->values) property.values.push_back(std::isnan(v) ? 0.0f : v);
      options.properties.push_back(property);
    }
  } else {
    oNote = "colours only (curvature values as vertex properties need PLY)";
  }
  return MoxToolSaveMesh(kName, iSettings.output, iMesh, &options);
}

int RunCurvature(MoxToolArgs& ioArgs) {
  CurvatureSettings settings;
  if (const int status = ParseCurvature(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, settings.path));
  if (!mesh) return 1;
  Quantity mean, gaussian;
  int nbVertices = 0;
  double seconds = 0.0;
  if (!ComputeCurvatures(settings, mesh.Get(), mean, gaussian, nbVertices, seconds)) return 1;
  bool saved = true;
  std::string note;
  // Saved before the report is built, so that the output is listed only if it was written. After a
  // failed save the report is still printed, and the exit status is 1.
  if (!settings.output.empty()) saved = SaveCurvatures(settings, mesh.Get(), mean, gaussian, note);

  MoxToolReport report;
  report.Add("file", settings.path);
  report.Add("vertices", static_cast<long long>(nbVertices));
  AddQuantity(report, mean, settings.bins);
  AddQuantity(report, gaussian, settings.bins);
  report.Add("colours", settings.colour);
  report.Add("colour_window", settings.window);
  report.Add("seconds", seconds);
  if (!settings.output.empty() && saved) report.Add("output", settings.output);
  if (!note.empty()) report.Add("note", note);
  report.Print(settings.json);
  // The text mode draws the coloured quantity only; the report itself already holds the bin counts
  // of both.
  if (!settings.json) PrintHistogram(settings.colour == "mean" ? mean : gaussian, settings.bins, settings.window == "focus");
  return saved ? 0 : 1;
}
}  // namespace

// Returns three bytes per point number, including grey for numbers without a vertex. Any quantity
// other than "gaussian" is taken as the mean. On failure oRgb is left as it was.
bool MoxToolCurvatureColours(MoxCldPolygon* iMesh, const std::string& iQuantity, std::vector<uint8_t>& oRgb) {
  // Left at its defaults, of which only the focus window matters here; the quantity comes from
  // iQuantity, not from settings.colour.
  CurvatureSettings settings;
  Quantity mean, gaussian;
  int nbVertices = 0;
  double seconds = 0.0;
  if (!ComputeCurvatures(settings, iMesh, mean, gaussian, nbVertices, seconds)) return false;
  const Quantity& shown = iQuantity == "gaussian" ? gaussian : mean;
  oRgb.resize(3 * shown.values.size());
  for (size_t v = 0; v < shown.values.size(); ++v) Ramp(shown.values[v], shown.low, shown.high, &oRgb[3 * v]);
  return true;
}

MOX_TOOL_COMMAND(Curvature, "curvature", "mean and Gaussian curvature per vertex, as PLY properties and colours",
                 "  moxmesh curvature MESH [--output FILE.ply] [--color mean|gaussian] [--window focus|percentile]\n"
                 "                   [--bins N] [--json]\n"
                 "  the colours span the focus of the coloured quantity (its most populated value range), or\n"
                 "  its 2nd to 98th percentile; formats other than PLY (OBJ, OFF) get the colours only",
                 "json", RunCurvature, 41);
