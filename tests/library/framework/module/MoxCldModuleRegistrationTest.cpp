// Every class of the library registers with the object model at load time:
// its name, kind, parent (itself registered), module, and a default creator
// where the class is creatable. One table instead of a check per suite.
#include <gtest/gtest.h>

#include "MoxCldModule.h"
#include "MoxTestCaseName.h"
#include "MoxTestRegistration.h"

namespace {
// A parent is either MoxBaseUnknown or a class with a row of its own, as in the chain
// MoxCldCoonsSmoothOper, MoxCldLocalSmoothOper, MoxCldGeometricalOper, MoxCldOper, MoxBaseUnknown.
// False in the last field does not mean that the class is abstract: the operator tests construct
// MoxCldTopologicalOper with new although its row says false.
const MoxTestRegistration kRegistrations[] = {
    {"MoxCldOper", 1, "MoxBaseUnknown", false},
    {"MoxCldTopologicalOper", 1, "MoxCldOper", false},
    {"MoxCldGeometricalOper", 1, "MoxCldOper", false},
    {"MoxCldTopologyUtil", 1, "MoxBaseUnknown", false},
    {"MoxCldGeometryUtil", 1, "MoxBaseUnknown", false},
    {"MoxCldEdgeIterator", 1, "MoxBaseUnknown", false},
    {"MoxCldHeap", 1, "MoxBaseUnknown", false},
    {"MoxCldHeapEvaluator", 1, "MoxBaseUnknown", false},
    {"MoxHashTableOfInt", 1, "MoxBaseUnknown", true},
    {"MoxCldTriangleMap", 1, "MoxBaseUnknown", true},
    {"MoxCldAttributeMgr", 1, "MoxBaseUnknown", true},
    {"MoxCldFieldData", 1, "MoxBaseUnknown", true},
    {"MoxCldMesh", 2, "MoxBaseUnknown", false},
    {"MoxCldIterators", 3, "MoxBaseUnknown", false},
    {"MoxCldVertexIterator", 1, "MoxBaseUnknown", false},
    {"MoxCldFaceIterator", 1, "MoxBaseUnknown", false},
    {"MoxCldTriangles", 1, "MoxBaseUnknown", true},
    {"MoxCldMeshCurve", 1, "MoxBaseUnknown", true},
    {"MoxCldEdgeCollapseOper", 1, "MoxCldTopologicalOper", true},
    {"MoxCldEdgeCollapseOperWithAttribut", 1, "MoxCldTopologicalOper", false},
    {"MoxCldDecimateOper", 1, "MoxBaseUnknown", true},
    {"MoxCldLocalSmoothOper", 1, "MoxCldGeometricalOper", false},
    {"MoxCldLaplacianSmoothOper", 1, "MoxCldLocalSmoothOper", true},
    {"MoxCldCoonsSmoothOper", 1, "MoxCldLocalSmoothOper", true},
    {"MoxCldCurvatureOper", 1, "MoxBaseUnknown", true},
    {"MoxCldHoles", 1, "MoxBaseUnknown", true},
    {"MoxCldHolesExtractOper", 1, "MoxBaseUnknown", true},
    {"MoxCldRegularizeHoleOper", 1, "MoxCldOper", false},
    {"MoxCldRegularizeOper", 1, "MoxCldOper", false},
    {"MoxCldMeshCurvePlaneSegmentOper", 1, "MoxBaseUnknown", false},
    {"MoxCldFixNonManifoldEdgesOper", 1, "MoxCldOper", true},
    {"MoxCldFixNonManifoldVerticesOper", 1, "MoxCldOper", true},
};

// Carries no state of its own; GetParam hands each test instance its row.
class MoxCldModuleRegistration : public ::testing::TestWithParam<MoxTestRegistration> {};
}  // namespace

// The rows are all checked against the one module MOX_CLD_MODULE, so a class registered under
// another module cannot be covered by adding a row here.
TEST_P(MoxCldModuleRegistration, RecordsNameKindParentModuleAndCreator) {
  MoxExpectRegistered(GetParam(), MOX_CLD_MODULE);
}

// ValuesIn makes one test per row and MoxTestCaseName supplies the name suffix, so a wrong
// registration fails alone; googletest needs these suffixes to be unique.
INSTANTIATE_TEST_SUITE_P(LibraryClasses, MoxCldModuleRegistration, ::testing::ValuesIn(kRegistrations),
                         MoxTestCaseName());
