#pragma once
// Line and field scanning over a text buffer held in memory, with strict
// number parsing: a field is a number only when all of it is one ("3.1+e2"
// is not), so garbage is reported instead of being read as a prefix.

#include <charconv>
#include <cstddef>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

// Lines of [begin, end): '\n' or "\r\n" ends a line; the last line may lack it.
class MoxMeshTextLines {
 public:
  MoxMeshTextLines(const char* iBegin, const char* iEnd) : _next(iBegin), _end(iEnd) {}

  // Advances to the next line; FALSE at the end of the text.
  bool Next() {
    if (_next >= _end) return false;
    begin = _next;
    const void* nl = std::memchr(_next, '\n', static_cast<size_t>(_end - _next));
    const char* stop = nl ? static_cast<const char*>(nl) : _end;
    _next = nl ? stop + 1 : _end;
    end = (stop > begin && stop[-1] == '\r') ? stop - 1 : stop;
    ++lineNumber;
    return true;
  }
  // Where the line after the current one starts (binary data after a header).
  const char* Rest() const { return _next; }
  // Bytes after the current line.
  size_t Left() const { return static_cast<size_t>(_end - _next); }

  const char* begin = nullptr;
  const char* end = nullptr;
  int lineNumber = 0;

 private:
  const char* _next;
  const char* _end;
};

// Spaces, tabs and other control characters separate fields (one compare in
// the hot loops).
inline bool MoxMeshIsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Fields of one line separated by blanks.
class MoxMeshFields {
 public:
  MoxMeshFields(const char* iBegin, const char* iEnd) : _p(iBegin), _end(iEnd) {}

  // The next field in [oBegin, oEnd); FALSE when the line has no more.
  bool Next(const char*& oBegin, const char*& oEnd) {
    while (_p < _end && MoxMeshIsBlank(*_p)) ++_p;
    if (_p >= _end) return false;
    oBegin = _p;
    while (_p < _end && !MoxMeshIsBlank(*_p)) ++_p;
    oEnd = _p;
    return true;
  }
  bool AtEnd() {
    while (_p < _end && MoxMeshIsBlank(*_p)) ++_p;
    return _p >= _end;
  }
  const char* Position() const { return _p; }

 private:
  const char* _p;
  const char* _end;
};

// Cuts a line at its first '#' (comments of OBJ and OFF).
inline const char* MoxMeshStripComment(const char* iBegin, const char* iEnd) {
  if (iEnd <= iBegin) return iEnd;
  const void* hash = std::memchr(iBegin, '#', static_cast<size_t>(iEnd - iBegin));
  return hash ? static_cast<const char*>(hash) : iEnd;
}

inline bool MoxMeshIsBlankLine(const char* iBegin, const char* iEnd) {
  for (const char* p = iBegin; p < iEnd; ++p)
    if (!MoxMeshIsBlank(*p)) return false;
  return true;
}

// A whole field as a double. "nan", "inf" and overflowing values parse (to
// NaN or infinity) so that the caller can name the problem; underflow gives
// the nearest representable value, however long the field.
inline bool MoxMeshParseDouble(const char* iBegin, const char* iEnd, double& oValue) {
  const bool plus = iBegin < iEnd && *iBegin == '+';
  const char* b = plus ? iBegin + 1 : iBegin;
  if (b >= iEnd || (plus && (*b == '+' || *b == '-'))) return false;
  auto r = std::from_chars(b, iEnd, oValue);
  if (r.ptr != iEnd) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value unset out of range; strtod rounds an
    // underflow to the nearest double (0 or a subnormal) and an overflow to
    // infinity, whatever the length of the field.
    const std::string field(b, iEnd);
    oValue = std::strtod(field.c_str(), nullptr);
    return true;
  }
  return r.ec == std::errc();
}

// A whole field as a decimal integer, optionally signed. By hand: this is
// the hot loop of face records, and std::from_chars for integers is slower.
inline bool MoxMeshParseInt(const char* iBegin, const char* iEnd, long long& oValue) {
  const char* p = iBegin;
  bool negative = false;
  if (p < iEnd && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (p >= iEnd) return false;
  if (iEnd - p > 18) {  // may overflow: let the library check the range
    unsigned long long magnitude;
    auto r = std::from_chars(p, iEnd, magnitude);
    if (r.ptr != iEnd || r.ec != std::errc() || magnitude > 9223372036854775807ull) return false;
    oValue = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
  }
  long long value = 0;
  for (; p < iEnd; ++p) {
    const unsigned d = static_cast<unsigned>(*p - '0');
    if (d > 9) return false;
    value = 10 * value + d;
  }
  oValue = negative ? -value : value;
  return true;
}

// The field as it stands in the file, shortened for messages; bytes that
// are not printable ASCII (control characters, terminal escapes) are shown
// as \xHH so that a message cannot garble the terminal it is printed on.
inline std::string MoxMeshQuoteField(const char* iBegin, const char* iEnd) {
  static const char kHex[] = "0123456789abcdef";
  const size_t n = static_cast<size_t>(iEnd - iBegin);
  std::string text = "'";
  for (size_t i = 0; i < n && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(iBegin[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      text += static_cast<char>(c);
    } else {
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 15];
    }
  }
  return text + (n > 40 ? "...'" : "'");
}

inline std::string MoxMeshQuoteField(const std::string& iField) {
  return MoxMeshQuoteField(iField.data(), iField.data() + iField.size());
}
