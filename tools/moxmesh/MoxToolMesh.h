#pragma once
// Mesh files for the subcommands: load and save with errors on stderr, and
// the output choices every subcommand that writes shares.

#include <cstddef>
#include <string>
#include <vector>

class MoxCldPolygon;
struct MoxMeshArrays;
struct MoxMeshWriteOptions;

// The mesh of iPath with one reference, or null after printing the error.
// Remembers what the file was like (MoxToolLastInput) for writing results.
MoxCldPolygon* MoxToolLoadMesh(const char* iCommand, const std::string& iPath);
// The arrays of iPath (colours, properties, curves included); false after
// printing the error. Also remembered as the last input.
bool MoxToolLoadArrays(const char* iCommand, const std::string& iPath, MoxMeshArrays& oArrays);
// Writes the mesh; false after printing the error. Unless the command line
// says --keep-numbering, only the vertices in use are written (renumbered);
// a PLY result keeps the precision of a float input unless it says --double.
bool MoxToolSaveMesh(const char* iCommand, const std::string& iPath, MoxCldPolygon* iMesh,
                     const MoxMeshWriteOptions* iOptions = nullptr);
// Writes arrays (a part of a mesh, a made-up mesh), with the same output
// choices; false after printing the error.
bool MoxToolSaveArrays(const char* iCommand, const std::string& iPath, const MoxMeshArrays& iArrays,
                       const MoxMeshWriteOptions* iOptions = nullptr);
// Prints "moxmesh <command>: <message>" on stderr and answers iStatus.
int MoxToolFail(const char* iCommand, const std::string& iMessage, int iStatus = 1);
// Checks the options given against those the command read; prints the
// first unknown one.
bool MoxToolCheckUnknownOptions(const char* iCommand, const class MoxToolArgs& iArgs);

// What the last file loaded was like.
struct MoxToolInput {
  bool singlePrecision = false;              // float PLY, binary STL
  std::vector<std::string> skippedElements;  // read past by the reader
};
const MoxToolInput& MoxToolLastInput();

// The most bytes a gzipped input may inflate to (--max-bytes; 0: the
// reader's default), set by the dispatcher.
void MoxToolSetInputLimit(size_t iMaxInflatedBytes);

// The output choices of the command line (--keep-numbering, --double), set
// by the dispatcher for commands that write files.
void MoxToolSetOutputChoices(bool iKeepNumbering, bool iDoublePrecision);
// The write options of a result: iOptions (or the defaults) with the output
// choices applied.
MoxMeshWriteOptions MoxToolResultOptions(const MoxMeshWriteOptions* iOptions);
