#pragma once
// A flat report of named values printed either as an aligned table or as a
// JSON object, so every subcommand offers both with one code path.

#include <string>
#include <utility>
#include <vector>

class MoxToolReport {
 public:
  void Add(const std::string& iKey, long long iValue);
  void Add(const std::string& iKey, double iValue);
  void Add(const std::string& iKey, const std::string& iValue);
  // A nested array of already formatted JSON values (objects, numbers).
  void AddJsonArray(const std::string& iKey, const std::vector<std::string>& iJsonValues);

  std::string ToTable() const;
  std::string ToJson() const;
  // Prints as JSON when iJson, else as a table.
  void Print(bool iJson) const;

  static std::string Quote(const std::string& iText);

 private:
  struct Item {
    std::string key, text, json;
  };
  std::vector<Item> _items;
};
