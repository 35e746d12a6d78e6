# The sampled-surface distance measure of tests/support, also used by the
# benchmarks: a library of its own (no GoogleTest), so that a benchmark build
# without the tests still has it.
include_guard(GLOBAL)
find_package(Threads REQUIRED)
add_library(MoxSampledSurface STATIC ${PROJECT_SOURCE_DIR}/tests/support/MoxSampledSurface.cpp)
target_include_directories(MoxSampledSurface PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_options(MoxSampledSurface PRIVATE ${MOX_TEST_WARNINGS})
target_link_libraries(MoxSampledSurface PUBLIC MoxMeshFormats Threads::Threads)
