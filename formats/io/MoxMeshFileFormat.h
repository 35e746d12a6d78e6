#pragma once
// The mesh file formats, told from a file name (case-insensitive extension,
// optionally followed by ".gz") or, where cheap, from the first bytes.

#include <cstddef>

enum MoxMeshFileFormat { eMoxMeshUnknown = 0, eMoxMeshObj, eMoxMeshPly, eMoxMeshStl, eMoxMeshOff };

// The format named by the extension of iPath; oGzip tells whether ".gz"
// follows it. eMoxMeshUnknown for any other extension.
MoxMeshFileFormat MoxMeshFileFormatOfPath(const char* iPath, bool& oGzip);

// The format that the first bytes of a file show: "ply", "OFF" and its
// variants, "solid" or a size that matches a binary STL header, OBJ records.
// eMoxMeshUnknown when nothing matches.
MoxMeshFileFormat MoxMeshFileFormatOfContent(const char* iData, size_t iSize);

// "OBJ", "PLY", "STL", "OFF" or "unknown".
const char* MoxMeshFileFormatName(MoxMeshFileFormat iFormat);
