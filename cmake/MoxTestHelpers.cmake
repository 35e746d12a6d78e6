# The test helpers that the benchmarks use too (the locator of the cached
# scans, the sampled-surface distance): a library of their own, free of
# GoogleTest, so that a benchmark build without the tests still has them.
include_guard(GLOBAL)
find_package(Threads REQUIRED)
add_library(MoxTestHelpers STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/MoxSampledSurface.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/MoxTestDataPaths.cpp)
target_include_directories(MoxTestHelpers PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_options(MoxTestHelpers PRIVATE ${MOX_TEST_WARNINGS})
target_link_libraries(MoxTestHelpers PUBLIC MoxMeshFormats Threads::Threads)
