/*
 * Turns the bytes of a mesh file, from disk or from memory, into MoxMeshArrays and, for the Read
 * methods, into a MoxCldPolygon. Both sources end in Parse, which settles the format, cleans up
 * the text of text-only formats and calls the matching parser. Outputs are cleared on entry and
 * the arrays again on failure, so a caller does not receive a half-read mesh.
 */
#include "MoxMeshReader.h"

#include <new>
#include <stdexcept>
#include <string>

#include "MoxCldPolygonQal.h"
#include "MoxMeshFileBytes.h"
#include "MoxMeshFormatReaders.h"

namespace {

// Clears the arrays too, since a parser may have filled part of them before an allocation failed.
// The result is false so that callers can return the call directly.
bool Fail(const std::string& iName, const std::string& iMessage, MoxMeshArrays& oArrays, MoxMeshIOError& oError) {
  oArrays.Clear();
  oError.Set(iName, 0, -1, iMessage);
  return false;
}

bool Parse(std::string& ioData, MoxMeshFileFormat iFormat, const std::string& iName, MoxMeshArrays& oArrays,
           MoxMeshIOError& oError) {
  if (ioData.empty()) return Fail(iName, "empty file", oArrays, oError);
  // The format is settled on the bytes as they are: the text clean-ups turn
  // '\r' into '\n', which would change the coordinates of binary data.
  MoxMeshFileFormat format = iFormat;
  // A format given by the extension or the caller is taken as it is; the content is looked at only
  // when there is none.
  if (format == eMoxMeshUnknown) {
    format = MoxMeshFileFormatOfContent(ioData.data(), ioData.size());
    // UTF-16 spreads a keyword over two-byte units, so the first look cannot match it. The mark
    // shows that the data is text, which may then be normalised before a second look.
    if (format == eMoxMeshUnknown && MoxMeshHasUtf16Mark(ioData.data(), ioData.size())) {
      MoxMeshNormaliseText(ioData);
      format = MoxMeshFileFormatOfContent(ioData.data(), ioData.size());
    }
    if (format == eMoxMeshUnknown)
      return Fail(iName, "unknown format: the name has no .obj, .ply, .stl or .off extension and the content is none of them",
                  oArrays, oError);
  }
  // OBJ and OFF are text only; PLY and STL skip a byte-order mark themselves.
  if (format == eMoxMeshObj || format == eMoxMeshOff) MoxMeshNormaliseText(ioData);
  MoxMeshParseContext context(iName, oError);
  bool ok = false;
  switch (format) {
    case eMoxMeshObj: ok = MoxMeshReadObj(ioData.data(), ioData.size(), context, oArrays); break;
    case eMoxMeshPly: ok = MoxMeshReadPly(ioData.data(), ioData.size(), context, oArrays); break;
    case eMoxMeshStl: ok = MoxMeshReadStl(ioData.data(), ioData.size(), context, oArrays); break;
    case eMoxMeshOff: ok = MoxMeshReadOff(ioData.data(), ioData.size(), context, oArrays); break;
    default: break;
  }
  // No message is set here: the parsers hold oError through the context and report the position
  // themselves.
  if (!ok) {
    oArrays.Clear();
    return false;
  }
  return true;
}

}  // namespace

MoxBoolean MoxMeshReader::ReadArrays(const char* iPath, MoxMeshArrays& oArrays, MoxMeshIOError& oError) {
  return ReadArrays(iPath, MoxMeshReadOptions(), oArrays, oError);
}

MoxBoolean MoxMeshReader::ReadArrays(const char* iPath, const MoxMeshReadOptions& iOptions, MoxMeshArrays& oArrays,
                                     MoxMeshIOError& oError) {
  oArrays.Clear();
  oError.Clear();
  const std::string name = iPath ? iPath : "";
  // Allocation is the one thing here that can throw (a file larger than
  // memory, a gzip bomb): it becomes an error like any other.
  try {
    bool gzip = false;
    const MoxMeshFileFormat format = MoxMeshFileFormatOfPath(name.c_str(), gzip);
    std::string data, message;
    if (!MoxMeshLoadFileBytes(name.c_str(), data, message, iOptions.maxInflatedBytes))
      return Fail(name, message, oArrays, oError);
    return Parse(data, format, name, oArrays, oError) ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return Fail(name, "out of memory", oArrays, oError);
  } catch (const std::length_error&) {
    // A string asked to grow past its maximum size throws length_error without trying to allocate,
    // so it is reported like a failed allocation.
    return Fail(name, "out of memory", oArrays, oError);
  }
}

MoxBoolean MoxMeshReader::ReadArraysFromMemory(const char* iData, size_t iSize, MoxMeshFileFormat iFormat,
                                               const char* iName, MoxMeshArrays& oArrays, MoxMeshIOError& oError) {
  oArrays.Clear();
  oError.Clear();
  const std::string name = iName ? iName : "";
  try {
    std::string data, message;
    if (MoxMeshIsGzip(iData, iSize)) {
      // There are no read options here, so the inflation limit is derived from the compressed size
      // alone.
      if (!MoxMeshGunzip(iData, iSize, data, message, MoxMeshInflateLimit(iSize))) return Fail(name, message, oArrays, oError);
    } else {
      // The bytes are copied because Parse may rewrite the text in place, and the caller's data is
      // const.
      data.assign(iData, iSize);
    }
    return Parse(data, iFormat, name, oArrays, oError) ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return Fail(name, "out of memory", oArrays, oError);
  } catch (const std::length_error&) {
    return Fail(name, "out of memory", oArrays, oError);
  }
}

MoxBoolean MoxMeshReader::Read(const char* iPath, MoxCldPolygon*& oMesh, MoxMeshIOError& oError) {
  return Read(iPath, MoxMeshReadOptions(), oMesh, oError);
}

MoxBoolean MoxMeshReader::Read(const char* iPath, const MoxMeshReadOptions& iOptions, MoxCldPolygon*& oMesh,
                               MoxMeshIOError& oError) {
  oMesh = nullptr;
  MoxMeshArrays arrays;
  if (!ReadArrays(iPath, iOptions, arrays, oError)) return FALSE;
  // Only points and triangles go into the mesh; properties, colours and polylines are dropped
  // here, and a caller who wants them uses ReadArrays.
  oMesh = MoxCldPolygonQal::CreateFromArrays(arrays.GetNbPoints(), arrays.xyz.data(), arrays.GetNbTriangles(),
                                             arrays.corners.data());
  // The file was read without error, so oError is still clear and has to be filled here.
  if (!oMesh) {
    oError.Set(iPath ? iPath : "", 0, -1, "cannot build the mesh from the file's arrays");
    return FALSE;
  }
  return TRUE;
}
