#pragma once
// The per-format parsers behind MoxMeshReader. Each parses [iData, iData +
// iSize) into oArrays, checking indices and coordinates as it goes, and on
// failure fills the context's error and returns false (oArrays is then
// cleared by the caller).

#include <cstddef>

#include "MoxMeshArrays.h"
#include "MoxMeshParseContext.h"

bool MoxMeshReadObj(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays);
bool MoxMeshReadPly(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays);
bool MoxMeshReadStl(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays);
bool MoxMeshReadOff(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays);
