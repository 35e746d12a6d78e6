// Loads a scan, decimates it to half its vertices with a progress callback,
// checks the result and writes it: a host program of the installed package.
//   mox_consumer [SCAN [RESULT.ply]]
#include <cstdio>

#include "MoxCldDecimateOper.h"
#include "MoxCldPolygon.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriter.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"

// Prints each tenth of the way; answering FALSE would stop the operator.
class Progress : public MoxQalProgressBar {
 public:
  int reports = 0;

 protected:
  MoxBoolean OnProgress(double iPercent, const char*) override {
    ++reports;
    const int tenth = static_cast<int>(iPercent / 10.0);
    if (tenth != _lastTenth) std::printf("decimating: %3d%%\n", 10 * (_lastTenth = tenth));
    return TRUE;
  }

 private:
  int _lastTenth = -1;
};

int main(int argc, char** argv) {
  const char* scan = argc > 1 ? argv[1] : MOX_CONSUMER_SCAN;
  MoxCldPolygon* loaded = nullptr;
  MoxMeshIOError error;
  if (!MoxMeshReader::Read(scan, loaded, error)) {
    std::fprintf(stderr, "%s\n", error.ToString().c_str());
    return 1;
  }
  MoxRef<MoxCldPolygon> mesh(loaded);
  const int before = mesh->GetNbVertices();

  MoxRef<MoxCldDecimateOper> decimate(new MoxCldDecimateOper);
  MoxRef<Progress> progress(new Progress);
  decimate->SetStoppingCriterion(MoxCldDecimateOper::PercentageCriterion);
  decimate->SetPercentage(50.0);
  decimate->SetCallback(progress.Get());
  const MoxBoolean done = decimate->Run(mesh.Get());
  decimate->SetCallback(nullptr);

  const int after = mesh->GetNbVertices();
  std::printf("%s: %d vertices, %d after decimation, %d progress reports\n", scan, before, after, progress->reports);
  if (!done || after > before / 2 + 1 || after < before / 4 || progress->reports == 0) return 1;
  if (argc > 2 && !MoxMeshWriter::Write(argv[2], mesh.Get(), MoxMeshWriteOptions(), error)) {
    std::fprintf(stderr, "%s\n", error.ToString().c_str());
    return 1;
  }
  return 0;
}
