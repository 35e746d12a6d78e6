// PLY, ASCII and binary of either byte order, with any element and property
// layout: the "vertex" element gives positions (x, y, z), colours (red,
// green, blue or diffuse_red, ...) and any other scalar as a named property;
// the "face" element's vertex_indices (or vertex_index, or its only integer
// list) gives polygons; the "tristrips" element's vertex_indices gives
// triangle strips (-1 restarts a strip); the "edge" element's vertex1/vertex2
// give polylines. Any other element that carries vertex indices is refused,
// since reading past it would lose faces; elements without them are read past
// and named in the arrays' skippedElements. Nothing may follow the last record.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "MoxMeshFileBytes.h"
#include "MoxMeshFormatReaders.h"
#include "MoxMeshPolygonTriangulator.h"
#include "MoxMeshTextScanner.h"

namespace {

// The values index kTypeSize, kMin and kMax, so the order here and in those tables must stay the
// same. The six integer types come first because kMin and kMax have entries for them alone.
// eNoType has no entry in the tables.
enum PlyType { eInt8, eUInt8, eInt16, eUInt16, eInt32, eUInt32, eFloat32, eFloat64, eNoType };
enum PlyEncoding { eAscii, eLittleEndian, eBigEndian };
// The order is relied on: roles are computed as eX + axis and eRed + c, turned back into array
// positions by subtraction, and compared with eZ to recognise coordinates. eSkip is the default
// and means that the value is consumed but not kept.
enum PlyRole {
  eSkip, eX, eY, eZ, eRed, eGreen, eBlue, eVertexProperty, eFaceIndices, eStripIndices, eEdgeFirst, eEdgeSecond
};

// Bytes per value in a binary file, indexed by PlyType.
const int kTypeSize[] = {1, 1, 2, 2, 4, 4, 4, 8};
// 715827882, so that three times a count still fits an int.
const long long kMaxCount = 0x7fffffff / 3;

PlyType TypeOfName(const std::string& iName) {
  static const struct { const char* name; PlyType type; } kNames[] = {
      {"char", eInt8},     {"int8", eInt8},      {"uchar", eUInt8},    {"uint8", eUInt8},
      {"short", eInt16},   {"int16", eInt16},    {"ushort", eUInt16},  {"uint16", eUInt16},
      {"int", eInt32},     {"int32", eInt32},    {"uint", eUInt32},    {"uint32", eUInt32},
      {"float", eFloat32}, {"float32", eFloat32}, {"double", eFloat64}, {"float64", eFloat64}};
  for (const auto& n : kNames)
    if (iName == n.name) return n.type;
  // The old and the sized names are equivalent, but the match is case-sensitive. The header parser
  // turns this result into an error, so the types it stores are real ones.
  return eNoType;
}

// Also true for eNoType, so an unknown type has to be ruled out before this is asked.
bool IsIntegerType(PlyType iType) { return iType != eFloat32 && iType != eFloat64; }

// Whether an ASCII integer fits the declared type ("uchar 300" does not).
bool FitsIntegerType(PlyType iType, long long iValue) {
  static const long long kMin[] = {-128, 0, -32768, 0, -2147483648LL, 0};
  static const long long kMax[] = {127, 255, 32767, 65535, 2147483647LL, 4294967295LL};
  // The float test comes first because the tables stop at eUInt32. For a "char" property 127
  // passes and 128 does not.
  return !IsIntegerType(iType) || (iValue >= kMin[iType] && iValue <= kMax[iType]);
}

// Names under which a property holds vertex numbers: an element that has one
// and that the reader does not know would take faces or edges with it.
bool NamesVertexIndices(const std::string& iName) {
  // The suffix test covers "vertex_indices" as well as names such as "strip_indices".
  const std::string suffix = "_indices";
  return iName == "vertex_index" || iName == "vertex1" || iName == "vertex2" ||
         (iName.size() >= suffix.size() && iName.compare(iName.size() - suffix.size(), suffix.size(), suffix) == 0);
}

// One property line of the header. The parser fills in the names and types; role and slot stay at
// their defaults until AssignRoles decides what becomes of the values.
struct PlyProperty {
  std::string name;
  PlyType type = eNoType;
  PlyType countType = eNoType;  // eNoType for a scalar
  PlyRole role = eSkip;
  int slot = 0;  // index into properties for eVertexProperty
};

// An element and its properties in declared order, which is also the order of the data. The line
// is that of the declaration, so problems found after the header is read can still point to it.
struct PlyElement {
  std::string name;
  long long count = 0;
  int line = 0;
  std::vector<PlyProperty> properties;
};

struct PlyHeader {
  PlyEncoding encoding = eAscii;
  std::vector<PlyElement> elements;
};

// Reads binary scalars of either byte order.
class BinaryCursor {
 public:
  BinaryCursor(const unsigned char* iBegin, const unsigned char* iEnd, const unsigned char* iFileStart, bool iSwap)
      : _p(iBegin), _end(iEnd), _fileStart(iFileStart), _swap(iSwap) {}

  // The bytes left are compared as a count, so _p is not moved past _end just to find out.
  bool Has(size_t iBytes) const { return static_cast<size_t>(_end - _p) >= iBytes; }
  size_t Left() const { return static_cast<size_t>(_end - _p); }
  int64_t Offset() const { return _p - _fileStart; }

  // The caller has checked Has(kTypeSize[iType]).
  double ReadDouble(PlyType iType) {
    // Integers here have at most 32 bits and are exact in a double, which is why ReadInteger can
    // go through this method and convert back without loss.
    unsigned char b[8];
    Take(b, kTypeSize[iType]);
    switch (iType) {
      case eInt8: return static_cast<int8_t>(b[0]);
      case eUInt8: return b[0];
      case eInt16: { int16_t v; std::memcpy(&v, b, 2); return v; }
      case eUInt16: { uint16_t v; std::memcpy(&v, b, 2); return v; }
      case eInt32: { int32_t v; std::memcpy(&v, b, 4); return v; }
      case eUInt32: { uint32_t v; std::memcpy(&v, b, 4); return v; }
      case eFloat32: { float v; std::memcpy(&v, b, 4); return v; }
      default: { double v; std::memcpy(&v, b, 8); return v; }
    }
  }
  // Integer types only.
  long long ReadInteger(PlyType iType) { return static_cast<long long>(ReadDouble(iType)); }
  // Moves on without a test; callers compare the size with Has or Left first.
  void Skip(size_t iBytes) { _p += iBytes; }

 private:
  // Delivers the bytes in little-endian order, reversing them for a big-endian file: 00 00 01 02
  // comes out as 02 01 00 00. The memcpy calls in ReadDouble then take them as native values,
  // which suits a little-endian host.
  void Take(unsigned char* oBytes, int iSize) {
    if (_swap)
      for (int k = 0; k < iSize; ++k) oBytes[k] = _p[iSize - 1 - k];
    else
      std::memcpy(oBytes, _p, static_cast<size_t>(iSize));
    _p += iSize;
  }
  const unsigned char* _p;
  const unsigned char* _end;
  const unsigned char* _fileStart;
  bool _swap;
};

// Works in stages: ParseHeader records the layout, AssignRoles decides what each property is for,
// the elements are read in file order, and Finish completes faces that came before their vertices.
// The ASCII and binary readers differ only in how they fetch values; Store, AddListIndex,
// EndIndexList and EndRecord are common to both.
class PlyParser {
 public:
  PlyParser(MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) : _context(ioContext), _arrays(oArrays) {}

  bool Parse(const char* iData, size_t iSize) {
    // A UTF-8 byte-order mark before "ply" is skipped; offsets still count
    // from the start of the file.
    const size_t mark = MoxMeshHasUtf8Mark(iData, iSize) ? 3 : 0;
    MoxMeshTextLines lines(iData + mark, iData + iSize);
    if (!ParseHeader(lines)) return false;
    // Roles are given to the whole header before any data is read, so an index can be checked
    // against the declared vertex count even when the faces come first.
    if (!AssignRoles()) return false;
    if (_header.encoding == eAscii) {
      for (PlyElement& element : _header.elements)
        if (!ReadAsciiElement(element, lines)) return false;
      if (!CheckAsciiEnd(lines)) return false;
    } else {
      const unsigned char* start = reinterpret_cast<const unsigned char*>(iData);
      // The binary data starts right after the end_header line, where the line scanner stopped.
      // Only a big-endian file asks for swapping.
      BinaryCursor cursor(reinterpret_cast<const unsigned char*>(lines.Rest()), start + iSize, start,
                          _header.encoding == eBigEndian);
      for (PlyElement& element : _header.elements)
        if (!ReadBinaryElement(element, cursor)) return false;
      // Left-over bytes suggest that the declared layout does not match the data, so they are an
      // error, as extra lines are in ASCII.
      if (cursor.Left() != 0)
        return _context.FailAtByte(cursor.Offset(), std::to_string(cursor.Left()) +
                                                        " bytes of extra data after the last declared record");
    }
    return Finish(lines.lineNumber);
  }

 private:
  bool ParseHeader(MoxMeshTextLines& ioLines) {
    if (!ioLines.Next() || !StartsWithWord(ioLines, "ply"))
      return _context.FailAtLine(1, "missing 'ply' header line");
    bool haveFormat = false;
    while (ioLines.Next()) {
      const int line = ioLines.lineNumber;
      MoxMeshFields fields(ioLines.begin, ioLines.end);
      std::vector<std::string> words;
      const char *b, *e;
      while (fields.Next(b, e)) words.emplace_back(b, e);
      // Skipped before the other tests, so comments may stand anywhere after the first line and
      // contain any words.
      if (words.empty() || words[0] == "comment" || words[0] == "obj_info") continue;
      if (words[0] == "end_header") {
        // The format line is not tied to a position, but without one the encoding would silently
        // stay ASCII.
        if (!haveFormat) return _context.FailAtLine(line, "missing 'format' line in the header");
        return CheckLastElementHasProperties();
      }
      if (words[0] == "format") {
        if (words.size() < 2) return _context.FailAtLine(line, "incomplete 'format' line");
        if (words[1] == "ascii") _header.encoding = eAscii;
        else if (words[1] == "binary_little_endian") _header.encoding = eLittleEndian;
        else if (words[1] == "binary_big_endian") _header.encoding = eBigEndian;
        else return _context.FailAtLine(line, "unknown PLY format " + MoxMeshQuoteField(words[1]));
        haveFormat = true;
      } else if (words[0] == "element") {
        // Adding an element closes the one before it, so this must run while that one is still at
        // the back. The last element has no successor and is checked at end_header.
        if (!CheckLastElementHasProperties()) return false;
        long long count;
        if (words.size() != 3) return _context.FailAtLine(line, "'element' line needs a name and a count");
        if (!MoxMeshParseInt(words[2].data(), words[2].data() + words[2].size(), count) || count < 0)
          return _context.FailAtLine(line, "element count " + MoxMeshQuoteField(words[2]) + " is not a non-negative integer");
        if (count > kMaxCount) return _context.FailAtLine(line, "element count " + words[2] + " is too large");
        PlyElement element;
        element.name = words[1];
        element.count = count;
        element.line = line;
        _header.elements.push_back(element);
      } else if (words[0] == "property") {
        if (_header.elements.empty()) return _context.FailAtLine(line, "'property' line before any 'element'");
        PlyProperty property;
        // Five words with "list" second, as in "property list uchar int vertex_indices", give the
        // count type, the item type and the name. A scalar has three words, as in "property float
        // x".
        if (words.size() == 5 && words[1] == "list") {
          property.countType = TypeOfName(words[2]);
          property.type = TypeOfName(words[3]);
          property.name = words[4];
          // Unknown types are refused before IsIntegerType is asked, because it would let eNoType
          // through.
          if (property.countType == eNoType || property.type == eNoType)
            return _context.FailAtLine(line, "unknown property type in list " + MoxMeshQuoteField(words[4]));
          if (!IsIntegerType(property.countType))
            return _context.FailAtLine(line, "list count type of " + MoxMeshQuoteField(words[4]) + " is not an integer type");
        } else if (words.size() == 3) {
          property.type = TypeOfName(words[1]);
          property.name = words[2];
          if (property.type == eNoType)
            return _context.FailAtLine(line, "unknown property type " + MoxMeshQuoteField(words[1]));
        } else {
          return _context.FailAtLine(line, "malformed 'property' line");
        }
        _header.elements.back().properties.push_back(property);
      } else if (LooksLikeKeyword(words[0])) {
        // A misspelt keyword ("properti") would shift every later field.
        return _context.FailAtLine(line, "unknown header keyword " + MoxMeshQuoteField(words[0]));
      }
      // Other lines are exporter notes that forgot "comment" ("Created by
      // ..."), which real files have; they carry nothing.
    }
    return _context.FailAtLine(ioLines.lineNumber, "truncated header: no 'end_header' line");
  }

  // Whether a word that is no header keyword starts like one ("properti",
  // "Element", "end_headr"): a misspelling, not a note.
  static bool LooksLikeKeyword(const std::string& iWord) {
    // Four letters are compared, ignoring the case of the word. "Element" gives "elem" and is
    // refused as a misspelling, while "Created" matches nothing and passes as a note. An entry
    // added here needs at least four letters, in lower case.
    static const char* const kKeywords[] = {"property", "element", "end_header", "format", "comment", "obj_info"};
    if (iWord.size() < 4) return false;
    for (const char* k : kKeywords) {
      size_t n = 0;
      while (n < 4 && std::tolower(static_cast<unsigned char>(iWord[n])) == k[n]) ++n;
      if (n == 4) return true;
    }
    return false;
  }

  // An element without properties has records of no bytes: only a count of
  // 0 makes sense (and a huge count would cost time for nothing).
  bool CheckLastElementHasProperties() {
    if (_header.elements.empty()) return true;
    const PlyElement& last = _header.elements.back();
    if (last.count == 0 || !last.properties.empty()) return true;
    return _context.FailAtLine(last.line, "element " + MoxMeshQuoteField(last.name) + " has " +
                                              std::to_string(last.count) + " records but no properties");
  }

  static bool StartsWithWord(const MoxMeshTextLines& iLines, const char* iWord) {
    MoxMeshFields fields(iLines.begin, iLines.end);
    const char *b, *e;
    // The word must be alone on its line: "ply" with anything after it is not accepted.
    return fields.Next(b, e) && std::string(b, e) == iWord && fields.AtEnd();
  }

  // Keeps pointers into _header.elements, so that vector must not grow or be copied over from here
  // on. The pointers serve to reject second elements and to recognise, while reading, which
  // element a record belongs to.
  bool AssignRoles() {
    for (PlyElement& element : _header.elements) {
      if (element.name == "vertex") {
        if (_vertex) return _context.FailAtLine(element.line, "second 'vertex' element");
        _vertex = &element;
        if (!AssignVertexRoles(element)) return false;
      } else if (element.name == "face") {
        if (_face) return _context.FailAtLine(element.line, "second 'face' element");
        _face = &element;
        if (!AssignFaceRoles(element)) return false;
      } else if (element.name == "tristrips") {
        if (_strips) return _context.FailAtLine(element.line, "second 'tristrips' element");
        _strips = &element;
        if (!AssignIndexListRole(element, eStripIndices)) return false;
      } else if (element.name == "edge") {
        if (!AssignEdgeRoles(element)) return false;
      } else if (!SkipOtherElement(element)) {
        return false;
      }
    }
    // Tested after the loop because the vertex element may be declared last. Past this point
    // _vertex is not null, which CheckIndex and AddPolygon depend on.
    if (!_vertex) return _context.Fail("no 'vertex' element in the header");
    return true;
  }

  bool AssignVertexRoles(PlyElement& ioElement) {
    static const char* const kColourNames[3][3] = {
        {"red", "diffuse_red", "r"}, {"green", "diffuse_green", "g"}, {"blue", "diffuse_blue", "b"}};
    int found[3] = {0, 0, 0};
    PlyProperty* colours[3] = {nullptr, nullptr, nullptr};
    for (PlyProperty& p : ioElement.properties) {
      if (p.countType != eNoType) continue;  // lists in the vertex element are read past
      if (p.name == "x" || p.name == "y" || p.name == "z") {
        // Turns "x", "y", "z" into 0, 1, 2, which the enum order then maps to eX, eY, eZ.
        const int axis = p.name[0] - 'x';
        if (found[axis]++) return _context.FailAtLine(ioElement.line, "vertex property '" + p.name + "' declared twice");
        p.role = static_cast<PlyRole>(eX + axis);
        continue;
      }
      bool colour = false;
      // The first property that matches a channel takes it. If both "red" and "r" are declared,
      // the later one finds the channel occupied and becomes a named property instead.
      for (int c = 0; c < 3 && !colour; ++c)
        for (const char* n : kColourNames[c])
          if (p.name == n && !colours[c]) {
            colours[c] = &p;
            colour = true;
            break;
          }
      // A colour candidate keeps the role eSkip for now; its final role depends on whether the
      // other two channels turn up.
      if (colour) continue;
      p.role = eVertexProperty;
      // The slot is the position the new entry is about to get, so it must be read before the
      // push_back.
      p.slot = static_cast<int>(_arrays.properties.size());
      _arrays.properties.push_back({p.name, {}});
    }
    for (int axis = 0; axis < 3; ++axis)
      if (!found[axis])
        return _context.FailAtLine(ioElement.line, std::string("vertex element has no '") + char('x' + axis) + "' property");
    // Stays true only if x, y and z are all declared as 32-bit floats; a double or an integer type
    // on one axis clears it.
    _arrays.singlePrecision = true;
    for (const PlyProperty& p : ioElement.properties)
      if (p.role >= eX && p.role <= eZ && p.type != eFloat32) _arrays.singlePrecision = false;
    if (colours[0] && colours[1] && colours[2]) {
      for (int c = 0; c < 3; ++c) colours[c]->role = static_cast<PlyRole>(eRed + c);
      // Integer colours are taken as 0-255 and float colours as 0-1, so a float 0.2 is stored as
      // 51. The type of the red channel decides for all three. A scale above 0 also tells the
      // later steps that colours exist.
      _colourScale = IsIntegerType(colours[0]->type) ? 1.0 : 255.0;
    } else {  // an incomplete colour is kept as plain properties
      // A file with only red and green, say, gets two named properties, placed after those added
      // in the loop above.
      for (PlyProperty* p : colours)
        if (p) {
          p->role = eVertexProperty;
          p->slot = static_cast<int>(_arrays.properties.size());
          _arrays.properties.push_back({p->name, {}});
        }
    }
    return true;
  }

  bool AssignFaceRoles(PlyElement& ioElement) { return AssignIndexListRole(ioElement, eFaceIndices); }

  // The vertex_indices list (or vertex_index, or the only integer list) of a
  // face or strip element gets iRole.
  bool AssignIndexListRole(PlyElement& ioElement, PlyRole iRole) {
    PlyProperty* indices = nullptr;
    int nbIntegerLists = 0;
    PlyProperty* onlyList = nullptr;
    for (PlyProperty& p : ioElement.properties) {
      // Scalars and lists of floats cannot hold the indices, whatever their name.
      if (p.countType == eNoType || !IsIntegerType(p.type)) continue;
      ++nbIntegerLists;
      onlyList = &p;
      if (!indices && (p.name == "vertex_indices" || p.name == "vertex_index")) indices = &p;
    }
    // A list with another name is accepted only when there is no choice to make; with two integer
    // lists and no known name the element is refused.
    if (!indices && nbIntegerLists == 1) indices = onlyList;
    if (!indices)
      return _context.FailAtLine(ioElement.line, ioElement.name + " element has no 'vertex_indices' list");
    indices->role = iRole;
    return true;
  }

  // An edge element gives polylines when it has integer vertex1 and vertex2;
  // one without either is read past, one with only one of them refused.
  bool AssignEdgeRoles(PlyElement& ioElement) {
    int nbFound = 0;
    for (PlyProperty& p : ioElement.properties)
      if (p.countType == eNoType && IsIntegerType(p.type) && (p.name == "vertex1" || p.name == "vertex2")) {
        p.role = p.name == "vertex1" ? eEdgeFirst : eEdgeSecond;
        ++nbFound;
      }
    if (nbFound == 2) return true;
    // This can still end in an error: a vertex1 declared as float is not counted above, but its
    // name makes SkipOtherElement refuse the element.
    if (nbFound == 0) return SkipOtherElement(ioElement);
    return _context.FailAtLine(ioElement.line, "edge element needs both 'vertex1' and 'vertex2'");
  }

  // Elements the reader does not know are read past, unless they hold
  // vertex numbers (faces under another name, strips of another kind).
  bool SkipOtherElement(const PlyElement& iElement) {
    for (const PlyProperty& p : iElement.properties)
      if (NamesVertexIndices(p.name))
        return _context.FailAtLine(iElement.line, "element " + MoxMeshQuoteField(iElement.name) +
                                                      " holds vertex indices ('" + p.name +
                                                      "') that this reader cannot read");
    // An empty element loses nothing, so it is not reported.
    if (iElement.count > 0)
      _arrays.skippedElements.push_back(iElement.name + " (" + std::to_string(iElement.count) + " records)");
    return true;
  }

  // One record's worth of values, whatever the encoding.
  struct Record {
    double xyz[3];
    double rgb[3];
    long long edge[2] = {-1, -1};
  };

  // --- ASCII -----------------------------------------------------------------

  bool ReadAsciiElement(PlyElement& ioElement, MoxMeshTextLines& ioLines) {
    // A record takes at least two bytes of text; the count may be a lie.
    if (&ioElement == _vertex) Reserve(std::min<unsigned long long>(ioElement.count, ioLines.Left() / 2 + 1));
    for (long long i = 0; i < ioElement.count; ++i) {
      // Blank lines between records are passed over and do not count as records.
      do {
        if (!ioLines.Next())
          return _context.FailAtLine(ioLines.lineNumber, "truncated: " + std::to_string(i) + " of " +
                                                             std::to_string(ioElement.count) + " '" + ioElement.name +
                                                             "' records");
      } while (MoxMeshIsBlankLine(ioLines.begin, ioLines.end));
      const int line = ioLines.lineNumber;
      MoxMeshFields fields(ioLines.begin, ioLines.end);
      Record record;
      for (const PlyProperty& p : ioElement.properties) {
        const char *b, *e;
        if (p.countType == eNoType) {
          if (!fields.Next(b, e)) return TooFewFields(ioElement, line);
          // The field is consumed so that the later ones stay aligned, but its text is not parsed.
          if (p.role == eSkip) continue;
          double value;
          if (!ParseAsciiScalar(p.type, b, e, value, line)) return false;
          Store(p, value, record);
          // eSkip has already been dealt with, so a role up to eZ can only be x, y or z. NaN stays
          // allowed in other float properties.
          if (p.role <= eZ && !std::isfinite(value))
            return _context.FailAtLine(line, "NaN or infinite coordinate " + MoxMeshQuoteField(b, e));
          continue;
        }
        if (!fields.Next(b, e)) return TooFewFields(ioElement, line);
        long long count;
        // The count must also fit its declared type: with a "uchar" count, 256 is refused although
        // it is a valid number.
        if (!MoxMeshParseInt(b, e, count) || count < 0 || !FitsIntegerType(p.countType, count))
          return _context.FailAtLine(line, "list count " + MoxMeshQuoteField(b, e) + " is not a non-negative integer of its type");
        const bool indices = p.role == eFaceIndices || p.role == eStripIndices;
        _polygon.clear();
        for (long long k = 0; k < count; ++k) {
          if (!fields.Next(b, e)) return TooFewFields(ioElement, line);
          // Items of other lists are consumed one by one, which is the only way past them in text.
          if (!indices) continue;
          long long index;
          if (!MoxMeshParseInt(b, e, index) || !FitsIntegerType(p.type, index))
            return _context.FailAtLine(line, "vertex index " + MoxMeshQuoteField(b, e) + " is not an integer of its type");
          if (!AddListIndex(p, index, line, -1)) return false;
        }
        if (indices && !EndIndexList(p, line, -1)) return false;
      }
      // Fields left over mean that the line and the declared properties disagree; going on would
      // hide a wrong layout.
      if (!fields.AtEnd()) {
        const char *b = ioLines.end, *e = ioLines.end;
        fields.Next(b, e);
        return _context.FailAtLine(line, "extra field " + MoxMeshQuoteField(b, e) + " in a '" + ioElement.name + "' record");
      }
      if (!EndRecord(ioElement, record, line, -1)) return false;
    }
    return true;
  }

  bool TooFewFields(const PlyElement& iElement, int iLine) {
    return _context.FailAtLine(iLine, "too few fields in a '" + iElement.name + "' record");
  }

  // Nothing but blank lines may follow the last record.
  bool CheckAsciiEnd(MoxMeshTextLines& ioLines) {
    while (ioLines.Next())
      if (!MoxMeshIsBlankLine(ioLines.begin, ioLines.end))
        return _context.FailAtLine(ioLines.lineNumber, "extra data after the last declared record");
    return true;
  }

  bool ParseAsciiScalar(PlyType iType, const char* iBegin, const char* iEnd, double& oValue, int iLine) {
    // Integers are parsed as integers, so "1.5" in an int property is an error and not rounded.
    if (IsIntegerType(iType)) {
      long long v;
      if (!MoxMeshParseInt(iBegin, iEnd, v)) return _context.FailAtLine(iLine, "non-integer field " + MoxMeshQuoteField(iBegin, iEnd));
      if (!FitsIntegerType(iType, v))
        return _context.FailAtLine(iLine, "field " + MoxMeshQuoteField(iBegin, iEnd) + " is out of range for its type");
      oValue = static_cast<double>(v);
      return true;
    }
    if (!MoxMeshParseDouble(iBegin, iEnd, oValue))
      return _context.FailAtLine(iLine, "non-numeric field " + MoxMeshQuoteField(iBegin, iEnd));
    // A float property holds the float nearest the text, as a binary file would.
    if (iType == eFloat32 && std::isfinite(oValue)) oValue = static_cast<double>(static_cast<float>(oValue));
    return true;
  }

  // --- binary ----------------------------------------------------------------

  bool ReadBinaryElement(PlyElement& ioElement, BinaryCursor& ioCursor) {
    // The least a record can take: a scalar counts in full, a list only for its count, as it may
    // be empty. Three floats and three uchars make 15 bytes, so 100 such vertices need 1500. The
    // sum is 0 only without properties, and the header check then allows just a count of 0.
    size_t minRecord = 0;
    for (const PlyProperty& p : ioElement.properties)
      minRecord += static_cast<size_t>(kTypeSize[p.countType == eNoType ? p.type : p.countType]);
    if (minRecord > 0 && static_cast<unsigned long long>(ioElement.count) > ioCursor.Left() / minRecord)
      return _context.FailAtByte(static_cast<int64_t>(ioCursor.Offset() + ioCursor.Left()),
                                 "truncated: " + std::to_string(ioElement.count) + " '" + ioElement.name +
                                     "' records need at least " +
                                     std::to_string(static_cast<unsigned long long>(ioElement.count) * minRecord) +
                                     " bytes, " + std::to_string(ioCursor.Left()) + " left");
    // The declared count can be used directly here, since the test above has shown that the
    // remaining data could hold that many records.
    if (&ioElement == _vertex) Reserve(static_cast<unsigned long long>(ioElement.count));
    for (long long i = 0; i < ioElement.count; ++i) {
      // Errors in a record's values name the offset where the record starts, not that of the
      // single value.
      const int64_t offset = ioCursor.Offset();
      Record record;
      for (const PlyProperty& p : ioElement.properties) {
        if (p.countType == eNoType) {
          // The test before the loop covers only minimal records. Lists with items use up more
          // bytes, so the end can still be reached inside a record.
          if (!ioCursor.Has(kTypeSize[p.type])) return Truncated(ioElement, ioCursor);
          if (p.role == eSkip) {
            ioCursor.Skip(kTypeSize[p.type]);
            continue;
          }
          const double value = ioCursor.ReadDouble(p.type);
          Store(p, value, record);
          if (p.role <= eZ && !std::isfinite(value)) return _context.FailAtByte(offset, "NaN or infinite coordinate");
          continue;
        }
        if (!ioCursor.Has(kTypeSize[p.countType])) return Truncated(ioElement, ioCursor);
        const long long count = ioCursor.ReadInteger(p.countType);
        if (count < 0) return _context.FailAtByte(offset, "negative list count");
        const size_t size = static_cast<size_t>(kTypeSize[p.type]);
        // Dividing what is left avoids multiplying a count taken from the file. It also covers
        // both the Skip and the reads below, which make no test of their own.
        if (static_cast<unsigned long long>(count) > ioCursor.Left() / size) return Truncated(ioElement, ioCursor);
        if (p.role != eFaceIndices && p.role != eStripIndices) {
          ioCursor.Skip(static_cast<size_t>(count) * size);
          continue;
        }
        _polygon.clear();
        for (long long k = 0; k < count; ++k)
          if (!AddListIndex(p, ioCursor.ReadInteger(p.type), 0, offset)) return false;
        if (!EndIndexList(p, 0, offset)) return false;
      }
      if (!EndRecord(ioElement, record, 0, offset)) return false;
    }
    return true;
  }

  // Reports the offset of the end of the data, where the missing bytes should have started.
  bool Truncated(const PlyElement& iElement, const BinaryCursor& iCursor) {
    return _context.FailAtByte(iCursor.Offset() + static_cast<int64_t>(iCursor.Left()),
                               "truncated inside a '" + iElement.name + "' record");
  }

  // --- both ------------------------------------------------------------------

  void Reserve(unsigned long long iNbVertices) {
    _arrays.xyz.reserve(3 * iNbVertices);
    if (_colourScale > 0.0) _arrays.rgb.reserve(3 * iNbVertices);
    for (MoxMeshVertexProperty& property : _arrays.properties) property.values.reserve(iNbVertices);
  }

  // Named properties go straight to their array and the rest waits in the record. A vertex record
  // adds one value per slot, so entry i of a slot belongs to vertex i.
  void Store(const PlyProperty& iProperty, double iValue, Record& ioRecord) {
    switch (iProperty.role) {
      case eX: case eY: case eZ: ioRecord.xyz[iProperty.role - eX] = iValue; break;
      case eRed: case eGreen: case eBlue: ioRecord.rgb[iProperty.role - eRed] = iValue; break;
      case eVertexProperty: _arrays.properties[iProperty.slot].values.push_back(static_cast<float>(iValue)); break;
      case eEdgeFirst: ioRecord.edge[0] = static_cast<long long>(iValue); break;
      case eEdgeSecond: ioRecord.edge[1] = static_cast<long long>(iValue); break;
      default: break;
    }
  }

  bool EndRecord(const PlyElement& iElement, const Record& iRecord, int iLine, int64_t iOffset) {
    // Elements are told apart by address, not by name. Face and strip records need nothing here,
    // since EndIndexList has already stored their corners.
    if (&iElement == _vertex) {
      _arrays.xyz.insert(_arrays.xyz.end(), iRecord.xyz, iRecord.xyz + 3);
      if (_colourScale > 0.0)
        for (double c : iRecord.rgb)
          _arrays.rgb.push_back(static_cast<uint8_t>(std::clamp(std::lround(c * _colourScale), 0L, 255L)));
    } else if (&iElement != _face && &iElement != _strips && IsEdgeElement(iElement)) {
      // Both ends are checked before the conversion to int and before a polyline is touched.
      if (!CheckIndex(iRecord.edge[0], iLine, iOffset) || !CheckIndex(iRecord.edge[1], iLine, iOffset)) return false;
      // The file counts from 0, the mesh from 1. Edges 0-1, 1-2 and 5-6 give the polylines 1 2 3
      // and 6 7.
      const int a = static_cast<int>(iRecord.edge[0] + 1), b = static_cast<int>(iRecord.edge[1] + 1);
      // Edges that continue the previous one make one polyline, so that a
      // polyline written as edges reads back whole.
      if (!_arrays.polylines.empty() && _arrays.polylines.back().back() == a)
        _arrays.polylines.back().push_back(b);
      else
        _arrays.polylines.push_back({a, b});
    }
    return true;
  }

  // Looks at the role and not the element's name, because an edge element without vertex1 and
  // vertex2 is merely read past.
  static bool IsEdgeElement(const PlyElement& iElement) {
    for (const PlyProperty& p : iElement.properties)
      if (p.role == eEdgeFirst) return true;
    return false;
  }

  // One number of a face or strip list; -1 ends a strip.
  bool AddListIndex(const PlyProperty& iProperty, long long iIndex, int iLine, int64_t iOffset) {
    // 0 can serve as the separator because real entries are stored 1-based. In a face list -1 has
    // no such meaning and fails the index check.
    if (iProperty.role == eStripIndices && iIndex == -1) {
      _polygon.push_back(0);
      return true;
    }
    if (!CheckIndex(iIndex, iLine, iOffset)) return false;
    _polygon.push_back(static_cast<int>(iIndex + 1));
    return true;
  }

  bool EndIndexList(const PlyProperty& iProperty, int iLine, int64_t iOffset) {
    if (iProperty.role == eFaceIndices) return AddPolygon(iLine, iOffset);
    // A strip list of m entries makes fewer than m triangles, so this is an upper limit, tested
    // before anything is appended.
    if (_arrays.corners.size() + 3 * _polygon.size() > static_cast<size_t>(3 * kMaxCount))
      return _context.Fail("too many triangles");
    AddStrips();
    return true;
  }

  // The strips of _polygon (0 separates them): triangle k of a strip is
  // (k, k+1, k+2), every other one turned over so that all keep the strip's
  // orientation; triangles with a repeated vertex only join strips and are
  // left out.
  void AddStrips() {
    size_t start = 0;
    // Runs one step past the end, so that the last strip is closed like those followed by a 0.
    for (size_t i = 0; i <= _polygon.size(); ++i) {
      if (i < _polygon.size() && _polygon[i] != 0) continue;
      // Written as k + 2 < i because the values are unsigned: for a strip of fewer than three
      // entries i - 2 could wrap round.
      for (size_t k = start; k + 2 < i; ++k) {
        const int a = _polygon[k], b = _polygon[k + 1], c = _polygon[k + 2];
        if (a == b || b == c || a == c) continue;
        // The parity counts from the start of this strip and includes the triangles left out, so
        // joining triangles do not upset the orientation. The strip 5 6 7 8 gives 5 6 7 and then 7
        // 6 8.
        const bool odd = (k - start) % 2 == 1;
        const int t[3] = {odd ? b : a, odd ? a : b, c};
        _arrays.corners.insert(_arrays.corners.end(), t, t + 3);
      }
      start = i + 1;
    }
  }

  bool CheckIndex(long long iIndex, int iLine, int64_t iOffset) {
    // Compares with the declared count, not the positions read so far, so it also holds for faces
    // placed before the vertices.
    if (iIndex >= 0 && iIndex < _vertex->count) return true;
    const std::string message = "vertex index " + std::to_string(iIndex) + " out of range (" +
                                std::to_string(_vertex->count) + " vertices)";
    return iLine > 0 ? _context.FailAtLine(iLine, message) : _context.FailAtByte(iOffset, message);
  }

  bool AddPolygon(int iLine, int64_t iOffset) {
    const int n = static_cast<int>(_polygon.size());
    if (n < 3) {
      const std::string message = "face with " + std::to_string(n) + " vertices (at least 3 needed)";
      return iLine > 0 ? _context.FailAtLine(iLine, message) : _context.FailAtByte(iOffset, message);
    }
    if (_arrays.corners.size() + 3 * static_cast<size_t>(n - 2) > static_cast<size_t>(3 * kMaxCount))
      return _context.Fail("too many triangles");
    // A triangle needs no positions and can be stored at once, even before the vertices are read.
    if (n == 3) {
      _arrays.corners.insert(_arrays.corners.end(), _polygon.begin(), _polygon.end());
    } else if (_arrays.xyz.size() / 3 == static_cast<size_t>(_vertex->count)) {
      _triangulator.Triangulate(_polygon.data(), n, _arrays.xyz.data(), _arrays.corners);
    } else {  // faces before vertices: triangulated once the positions are known
      // The polygon is copied because _polygon is reused for the next list. The resize below
      // leaves a gap of 3 * (n - 2) corners, 9 for a pentagon, which keeps the triangles in file
      // order and the size test exact.
      _pending.push_back({_arrays.corners.size(), _polygon});
      _arrays.corners.resize(_arrays.corners.size() + 3 * static_cast<size_t>(n - 2));
    }
    return true;
  }

  bool Finish(int iLastLine) {
    // Fills the gaps left by AddPolygon. The copy relies on the triangulator giving exactly n - 2
    // triangles: with more it would overwrite the next face, with fewer it would leave zeros
    // behind.
    for (const Pending& p : _pending) {
      _scratch.clear();
      _triangulator.Triangulate(p.polygon.data(), static_cast<int>(p.polygon.size()), _arrays.xyz.data(), _scratch);
      std::copy(_scratch.begin(), _scratch.end(), _arrays.corners.begin() + static_cast<std::ptrdiff_t>(p.at));
    }
    // A vertex element with a count of 0 gets this far. A binary file has no meaningful last line,
    // so 0 is passed.
    if (_arrays.xyz.empty()) return _context.FailAtLine(_header.encoding == eAscii ? iLastLine : 0, "no vertices");
    return true;
  }

  // A polygon waiting for the positions, and the place in corners where its triangles belong.
  struct Pending {
    size_t at;
    std::vector<int> polygon;
  };

  MoxMeshParseContext& _context;
  MoxMeshArrays& _arrays;
  PlyHeader _header;
  // These three point into _header.elements and are null when the file lacks that element.
  PlyElement* _vertex = nullptr;
  PlyElement* _face = nullptr;
  PlyElement* _strips = nullptr;
  double _colourScale = 0.0;  // 0 when the file has no colours
  // The list being read, 1-based, with 0 between strips. It is cleared at the start of each index
  // list, so its memory is reused.
  std::vector<int> _polygon;
  std::vector<Pending> _pending;
  std::vector<int> _scratch;
  MoxMeshPolygonTriangulator _triangulator;
};

}  // namespace

// Uses a new parser for each call, as the roles and pending faces belong to one file. On failure
// oArrays may hold whatever was read before the error.
bool MoxMeshReadPly(const char* iData, size_t iSize, MoxMeshParseContext& ioContext, MoxMeshArrays& oArrays) {
  PlyParser parser(ioContext, oArrays);
  return parser.Parse(iData, iSize);
}
