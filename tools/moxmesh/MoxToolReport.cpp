/*
 * Collects named values in the order they are added and prints them as a table or a JSON object.
 * Each value is stored in both forms at once, so printing only joins strings. Keys are not checked
 * for repeats.
 */
#include "MoxToolReport.h"

#include <cmath>
#include <cstdio>

void MoxToolReport::Add(const std::string& iKey, long long iValue) {
  const std::string text = std::to_string(iValue);
  _items.push_back({iKey, text, text});
}

void MoxToolReport::Add(const std::string& iKey, double iValue) {
  char buffer[64];
  if (!std::isfinite(iValue)) {
    // JSON has no NaN or infinity, hence null.
    _items.push_back({iKey, "n/a", "null"});
    return;
  }
  std::snprintf(buffer, sizeof buffer, "%.9g", iValue);
  _items.push_back({iKey, buffer, buffer});
}

void MoxToolReport::Add(const std::string& iKey, const std::string& iValue) {
  _items.push_back({iKey, iValue, Quote(iValue)});
}

void MoxToolReport::AddJsonArray(const std::string& iKey, const std::vector<std::string>& iJsonValues) {
  std::string json = "[";
  // Joined as they are, so "1" and "2" give [1, 2]; the caller must pass valid JSON.
  for (size_t i = 0; i < iJsonValues.size(); ++i) json += (i ? ", " : "") + iJsonValues[i];
  json += "]";
  _items.push_back({iKey, "", json});
}

std::string MoxToolReport::Quote(const std::string& iText) {
  std::string out = "\"";
  for (char c : iText) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string MoxToolReport::ToTable() const {
  size_t width = 0;
  // Skipped rows do not widen the column.
  for (const Item& item : _items)
    if (!item.text.empty() && item.key.size() > width) width = item.key.size();
  std::string out;
  for (const Item& item : _items) {
    if (item.text.empty()) continue;  // arrays are for JSON; tables print their own rows
    // Keys of 4 and 9 letters get 7 and 2 spaces.
    out += item.key + std::string(width - item.key.size() + 2, ' ') + item.text + "\n";
  }
  return out;
}

std::string MoxToolReport::ToJson() const {
  std::string out = "{\n";
  for (size_t i = 0; i < _items.size(); ++i)
    out += "  " + Quote(_items[i].key) + ": " + _items[i].json + (i + 1 < _items.size() ? ",\n" : "\n");
  return out + "}\n";
}

void MoxToolReport::Print(bool iJson) const { std::fputs(iJson ? ToJson().c_str() : ToTable().c_str(), stdout); }
