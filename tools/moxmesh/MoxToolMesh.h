#pragma once
// Mesh files for the subcommands: load and save with errors on stderr.

#include <string>

class MoxCldPolygon;
struct MoxMeshArrays;
struct MoxMeshWriteOptions;

// The mesh of iPath with one reference, or null after printing the error.
MoxCldPolygon* MoxToolLoadMesh(const char* iCommand, const std::string& iPath);
// Writes the mesh; false after printing the error.
bool MoxToolSaveMesh(const char* iCommand, const std::string& iPath, MoxCldPolygon* iMesh,
                     const MoxMeshWriteOptions* iOptions = nullptr);
// Writes arrays (a part of a mesh, a made-up mesh); false after printing the
// error.
bool MoxToolSaveArrays(const char* iCommand, const std::string& iPath, const MoxMeshArrays& iArrays,
                       const MoxMeshWriteOptions* iOptions = nullptr);
// Prints "moxmesh <command>: <message>" on stderr and answers iStatus.
int MoxToolFail(const char* iCommand, const std::string& iMessage, int iStatus = 1);
// Checks the options given against those the command read; prints the
// first unknown one.
bool MoxToolCheckUnknownOptions(const char* iCommand, const class MoxToolArgs& iArgs);
