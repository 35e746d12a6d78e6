// The planar section on real scans, between random pairs of vertices, with
// the plane built from the mesh normals at both points.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPlanarSectionOper.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTraces.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestPlanarSection.h"
#include "MoxTrace.h"

namespace {
// Runs the planar section between many random vertex pairs of real scans and checks the two arcs
// that come back. One oper per scan serves all its pairs; PairSection gives it the plane of the
// pair and runs it at once. On closed scans the arcs are measured against a reference loop, on
// open ones they may also follow the holes, and the operators' trace tells how those loops were
// closed.
constexpr int kNbPairs = 1000;

// Random pairs of distinct vertices that share no triangle (those need no
// section), the same on every run.
std::vector<std::pair<int, int>> RandomPairs(MoxCldPolygon* iMesh, int iCount) {
  // The fixed seed repeats the pairs from run to run, but the standard leaves the distribution's
  // algorithm open, so another standard library may draw other pairs.
  std::mt19937 random(20261225u);
  std::uniform_int_distribution<int> pick(1, iMesh->GetNbPoints(TRUE));
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  std::vector<std::pair<int, int>> pairs;
  // Rejected draws are repeated until the count is reached, so the mesh must have vertices that
  // share no triangle; on a single triangle the loop would not end. A pair may come up twice.
  while (static_cast<int>(pairs.size()) < iCount) {
    const int p = pick(random), q = pick(random);
    // Numbers in the range need not be vertices in use, so both are tested before the topology is
    // asked about them.
    if (p == q || !iMesh->IsAVertex(p) || !iMesh->IsAVertex(q) || topology->CheckSameTriangleVertexVertex(p, q)) continue;
    pairs.emplace_back(p, q);
  }
  return pairs;
}

// The section between one pair of vertices, with the plane built from the
// normals there.
struct PairSection {
  // Members are initialised in the order of declaration, and the plane is computed from start and
  // end, so it must stay below them.
  MoxCldMeshPoint start, end;
  MoxMathPlane plane;
  MoxRef<MoxCldMeshCurve> arc0, arc1;
  MoxBoolean done = FALSE;
  PairSection(MoxCldPolygon* iMesh, MoxCldPlanarSectionOper& ioOper, const MoxCldPlanarSectionUtil& iUtil,
              const std::pair<int, int>& iPair)
      : start(MoxTestVertexPoint(iMesh, iPair.first)),
        end(MoxTestVertexPoint(iMesh, iPair.second)),
        plane(iUtil.GetSectionPlane(start, end)),
        arc0(new MoxCldMeshCurve(iMesh)),
        arc1(new MoxCldMeshCurve(iMesh)) {
    // The oper is shared by the pairs, so the plane has to be set before each Run.
    ioOper.SetPlane(plane);
    done = ioOper.Run(start, end, arc0.Get(), arc1.Get());
  }
  // Zero stands for no arcs, which alone does not tell a failed Run from an end on another loop;
  // done does.
  int NbPoints() const { return arc0->GetNumPoints() + arc1->GetNumPoints(); }
};

// The scan's file name without folder and extension, as a test name.
std::string ScanName(const testing::TestParamInfo<const char*>& iInfo) {
  std::string name = iInfo.param;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
  name = name.substr(name.rfind('/') + 1);
  name = name.substr(0, name.find('.'));
  // GoogleTest accepts only letters, digits and underscores here: elephant-with-holes becomes
  // elephant_with_holes. The cast is needed because isalnum is undefined for negative char values.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Two fixture types let each test have its own list of scans.
class MoxCldPlanarSectionClosedScan : public testing::TestWithParam<const char*> {};
class MoxCldPlanarSectionOpenScan : public testing::TestWithParam<const char*> {};
}  // namespace

TEST_P(MoxCldPlanarSectionClosedScan, ArcsMakeTheSectionLoopThroughBothPoints) {
  MOX_REQUIRE_TEST_FILE(file, GetParam());
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(GetParam()));
  ASSERT_TRUE(mesh);
  MoxRef<MoxCldPlanarSectionOper> oper(new MoxCldPlanarSectionOper(mesh.Get()));
  // Without holes a section can only be a closed loop, which the checks below rely on.
  ASSERT_EQ(oper->GetHoles().Size(), 0);
  MoxRef<MoxCldPlanarSectionUtil> util(new MoxCldPlanarSectionUtil(mesh.Get()));
  const MoxTestSectionReference reference(mesh.Get());
  int nbOtherLoop = 0, nbDegenerate = 0, nbFailures = 0;
  for (const auto& pair : RandomPairs(mesh.Get(), kNbPairs)) {
    if (nbFailures > 5) break;
    SCOPED_TRACE(testing::Message() << "from vertex " << pair.first << " to " << pair.second);
    const int before = testing::Test::HasFailure() ? 1 : 0;
    const PairSection section(mesh.Get(), *oper, *util, pair);
    // Normals that cancel leave no plane to cut with; Run must refuse it, and there is no
    // reference length to compare.
    if (section.plane.IsDegenerate()) {
      ++nbDegenerate;
      EXPECT_FALSE(section.done);
      continue;
    }
    bool endOnLoop = false;
    const double length = reference.LoopLength(section.plane, pair.first, pair.second, endOnLoop);
    EXPECT_TRUE(section.done);
    // An end on another loop is no failure: Run answers TRUE and leaves both arcs empty.
    if (!endOnLoop) {
      ++nbOtherLoop;
      EXPECT_EQ(section.NbPoints(), 0);
    } else {
      const double loop =
          MoxExpectSectionArcs(*section.arc0, *section.arc1, section.start, section.end, section.plane);
      // The tolerance is relative because the scans differ in size.
      EXPECT_NEAR(loop, length, 1e-9 * length);
    }
    if (testing::Test::HasFailure() && !before) ++nbFailures;
  }
  std::printf("[ section  ] %s: %d of %d pairs end on another loop, %d degenerate planes\n", GetParam(), nbOtherLoop,
              kNbPairs, nbDegenerate);
  // With 1000 pairs, fewer than 750 may end elsewhere, so that the comparison of arcs gets enough
  // cases.
  EXPECT_LT(nbOtherLoop, kNbPairs * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Scans, MoxCldPlanarSectionClosedScan,
                         testing::Values("cgal/data/meshes/bunny00.off", "cgal/data/meshes/armadillo.off",
                                         "cgal/data/meshes/refined_elephant.off", "cgal/data/meshes/fandisk.off"),
                         ScanName);

TEST_P(MoxCldPlanarSectionOpenScan, ArcsRunAlongTheSectionAndTheHoles) {
  MOX_REQUIRE_TEST_FILE(file, GetParam());
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(GetParam()));
  ASSERT_TRUE(mesh);
  MoxRef<MoxCldPlanarSectionOper> oper(new MoxCldPlanarSectionOper(mesh.Get()));
  ASSERT_GT(oper->GetHoles().Size(), 0);
  MoxRef<MoxCldPlanarSectionUtil> util(new MoxCldPlanarSectionUtil(mesh.Get()));
  // Arcs may leave the plane where they run along a hole, so the check needs to know the vertices
  // there.
  const std::vector<char> holeVertices = MoxTestHoleVertexFlags(mesh.Get());
  MoxTrace& trace = MoxCldTraces::Operators();
  // The trace is shared, so it is switched off again after the loop. An ASSERT in between would
  // return early and leave it on.
  trace.SetActive(true);
  trace.StartCapture();
  int nbFalse = 0, nbEmpty = 0, nbArcs = 0, nbFailures = 0;
  for (const auto& pair : RandomPairs(mesh.Get(), kNbPairs)) {
    if (nbFailures > 5) break;
    SCOPED_TRACE(testing::Message() << "from vertex " << pair.first << " to " << pair.second);
    const int before = testing::Test::HasFailure() ? 1 : 0;
    const PairSection section(mesh.Get(), *oper, *util, pair);
    // On open scans FALSE is counted and not held against the oper.
    if (!section.done) {
      ++nbFalse;
    } else if (section.NbPoints() == 0) {
      ++nbEmpty;
    } else {
      ++nbArcs;
      MoxExpectSectionArcs(*section.arc0, *section.arc1, section.start, section.end, section.plane, &holeVertices);
    }
    if (testing::Test::HasFailure() && !before) ++nbFailures;
  }
  const std::string lines = trace.TakeCapture();
  trace.SetActive(false);
  // How the holes operator closed its loops, by trace line.
  std::map<std::string, int> closedBy;
  // Takes the capture line by line; text after the last newline is not counted.
  for (size_t from = 0, to = 0; (to = lines.find('\n', from)) != std::string::npos; from = to + 1) {
    const std::string line = lines.substr(from, to - from);
    const size_t by = line.find(" by ");
    if (line.rfind("MoxCldPlanarSectionHolesOper:", 0) != 0) continue;
    const bool candidate = line.find("gives a candidate") != std::string::npos;
    // Only the words after " by " form the key, so "hole 1 gives a candidate by two external
    // pieces" counts as "candidate: two external pieces" whatever the hole. Otherwise the 29
    // characters of the prefix and the one after it are cut off.
    ++closedBy[(candidate ? "candidate: " : "closed: ") +
               (by == std::string::npos ? line.substr(30) : line.substr(by + 4))];
  }
  std::printf("[ section  ] %s: %d arcs, %d TRUE without arcs, %d FALSE\n", GetParam(), nbArcs, nbEmpty, nbFalse);
  for (const auto& entry : closedBy) std::printf("[ section  ]   %5d %s\n", entry.second, entry.first.c_str());
  // More than 250 of the 1000 pairs must give arcs, or the test would pass on failures and empty
  // answers.
  EXPECT_GT(nbArcs, kNbPairs / 4);
}

INSTANTIATE_TEST_SUITE_P(Scans, MoxCldPlanarSectionOpenScan,
                         testing::Values("cgal/data/meshes/elephant-with-holes.off",
                                         "cgal/data/meshes/mech-holes-shark.off", "cgal/data/meshes/holes.off",
                                         "cgal/data/meshes/ChineseDragon-10kv.off"),
                         ScanName);
