#pragma once
// Parsed command line of one subcommand: positional arguments and
// --name value / --flag options. Unknown or malformed options are errors the
// command reports with the tool's usage.

#include <map>
#include <string>
#include <vector>

class MoxToolArgs {
 public:
  // Parses argv[first..argc). Options take a value unless listed in iFlags.
  bool Parse(int argc, char** argv, int iFirst, const std::vector<std::string>& iFlags, std::string& oError);

  const std::vector<std::string>& Positional() const { return _positional; }
  bool Has(const std::string& iName) const {
    _read[iName] = true;
    return _options.count(iName) != 0;
  }
  std::string Get(const std::string& iName, const std::string& iDefault = "") const;
  // Every value of an option given several times, in command-line order
  // (Get answers the last one).
  std::vector<std::string> GetAll(const std::string& iName) const;
  // Numeric options; FALSE with a message when the value is not a number.
  bool GetDouble(const std::string& iName, double iDefault, double& oValue, std::string& oError) const;
  bool GetInt(const std::string& iName, int iDefault, int& oValue, std::string& oError) const;
  // Names of options given but never read, for "unknown option" errors.
  std::vector<std::string> Unread() const;

 private:
  std::vector<std::string> _positional;
  std::map<std::string, std::string> _options;
  std::map<std::string, std::vector<std::string>> _repeated;
  mutable std::map<std::string, bool> _read;
};
