#pragma once
// The meshes a benchmark runs on: the files named on its command line, else
// the cached real scans it names (scripts/fetch-test-data.sh).

#include <initializer_list>
#include <string>
#include <vector>

struct MoxMeshArrays;
class MoxCldPolygonQal;

// The paths of argv[1..], else those of iDefaultNames found in the test-data
// cache. Prints a usage line for iProgram and answers false when there is none.
bool MoxBenchInputPaths(int argc, char** argv, const char* iProgram, std::initializer_list<const char*> iDefaultNames,
                        std::vector<std::string>& oPaths);
// Reads one mesh file; prints the error and answers false on failure.
bool MoxBenchLoad(const char* iProgram, const std::string& iPath, MoxMeshArrays& oArrays);
// A short name of a mesh file for summary lines: its base name without the
// extensions (".../dragon_vrip.ply.gz" -> "dragon_vrip").
std::string MoxBenchInputName(const std::string& iPath);
// A mesh of the arrays (one reference for the caller) with a geometry
// factory of resolution 1e-6 of its box diagonal, as the curve subcommands
// give a scan.
MoxCldPolygonQal* MoxBenchBuildCurveMesh(const MoxMeshArrays& iArrays);
