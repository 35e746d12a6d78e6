# The side-by-side decimation harness with its own, independent measures
# (the sampler, edges and holes of this folder's MoxBench* files), as target
# ${MOX_BENCH_SIDE_BY_SIDE_TARGET}. Each peer is compared only when Debian's
# package of it is installed; this library's decimation only while the
# operator exists (MOX_BENCH_DECIMATION_OURS=OFF leaves it out).
if(NOT MOX_BENCH_SIDE_BY_SIDE_TARGET)
  set(MOX_BENCH_SIDE_BY_SIDE_TARGET mox_bench_decimation)
endif()
set(t ${MOX_BENCH_SIDE_BY_SIDE_TARGET})
set(d ${CMAKE_CURRENT_LIST_DIR})
add_executable(${t}
  ${d}/MoxDecimationBenchMain.cpp ${d}/MoxBenchChildRun.cpp ${d}/MoxBenchInputs.cpp ${d}/MoxBenchMeshQuality.cpp
  ${d}/MoxBenchSurface.cpp ${d}/MoxDecimationBenchOurs.cpp ${d}/MoxDecimationBenchMeshoptimizer.cpp
  ${d}/MoxDecimationBenchOpenMesh.cpp ${d}/MoxDecimationBenchCgal.cpp)
target_compile_options(${t} PRIVATE ${MOX_WARNINGS})
find_package(Threads REQUIRED)
target_link_libraries(${t} PRIVATE MoxPolyMeshOperatorsBase MoxMeshFormats Threads::Threads)

if(EXISTS ${PROJECT_SOURCE_DIR}/library/decimation/decimate/MoxCldDecimateOper.h)
  option(MOX_BENCH_DECIMATION_OURS "Compare this library's decimation too" ON)
else()
  set(MOX_BENCH_DECIMATION_OURS OFF)
endif()
if(MOX_BENCH_DECIMATION_OURS)
  target_compile_definitions(${t} PRIVATE MOX_BENCH_HAVE_MOX_DECIMATE=1)
else()
  message(STATUS "${t}: this library's decimation left out")
endif()

find_package(meshoptimizer QUIET)
if(meshoptimizer_FOUND)
  target_link_libraries(${t} PRIVATE meshoptimizer::meshoptimizer)
  target_compile_definitions(${t} PRIVATE MOX_BENCH_HAVE_MESHOPTIMIZER=1)
else()
  message(STATUS "${t}: meshoptimizer not found, left out")
endif()

find_package(OpenMesh QUIET)
if(OpenMesh_FOUND)
  # OpenMesh's property vectors trip a false maybe-uninitialized in its headers.
  set_source_files_properties(${d}/MoxDecimationBenchOpenMesh.cpp PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
  target_link_libraries(${t} PRIVATE OpenMeshCore OpenMeshTools)
  target_compile_definitions(${t} PRIVATE MOX_BENCH_HAVE_OPENMESH=1)
else()
  message(STATUS "${t}: OpenMesh not found, left out")
endif()

# The Garland-Heckbert policies solve with Eigen.
find_package(CGAL QUIET)
find_package(Eigen3 3.1.0 QUIET NO_MODULE)
if(CGAL_FOUND AND TARGET Eigen3::Eigen)
  # Eigen's fixed-size matrices trip the same false warning.
  set_source_files_properties(${d}/MoxDecimationBenchCgal.cpp PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
  target_link_libraries(${t} PRIVATE CGAL::CGAL Eigen3::Eigen)
  target_compile_definitions(${t} PRIVATE MOX_BENCH_HAVE_CGAL=1 CGAL_EIGEN3_ENABLED)
else()
  message(STATUS "${t}: CGAL or Eigen not found, CGAL left out")
endif()

# The cached real scans, when the tests (and so their data locator) are built.
if(TARGET MoxTestSupport)
  target_link_libraries(${t} PRIVATE MoxTestSupport)
  target_compile_definitions(${t} PRIVATE MOX_BENCH_HAVE_TEST_DATA=1)
endif()
