/*
 * Splits a subcommand's arguments into positional ones and named options, then answers typed
 * queries about them. Parse fills one map with the last value of each option and another with the
 * values of repeated ones. The queries are const, yet they note in a mutable map which names were
 * asked for, and Unread lists the options left over. A command must therefore make its queries
 * before it calls Unread.
 */
#include "MoxToolArgs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

bool MoxToolArgs::Parse(int argc, char** argv, int iFirst, const std::vector<std::string>& iFlags,
                        std::string& oError) {
  for (int i = iFirst; i < argc; ++i) {
    std::string arg = argv[i];
    // A bare "--" counts as positional, and so does "-5", which has a single dash.
    if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
      _positional.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2);
    const size_t eq = name.find('=');
    if (eq != std::string::npos) {
      _options[name.substr(0, eq)] = name.substr(eq + 1);
      _repeated[name.substr(0, eq)].push_back(name.substr(eq + 1));
      continue;
    }
    // Flags are stored as "1" and stay out of _repeated, so GetAll gives nothing for them.
    if (std::find(iFlags.begin(), iFlags.end(), name) != iFlags.end()) {
      _options[name] = "1";
      continue;
    }
    if (i + 1 >= argc) {
      oError = "option --" + name + " needs a value";
      return false;
    }
    // The next argument is taken whatever it looks like, so "--radius -2" works.
    _options[name] = argv[++i];
    _repeated[name].push_back(argv[i]);
  }
  return true;
}

std::string MoxToolArgs::Get(const std::string& iName, const std::string& iDefault) const {
  _read[iName] = true;
  auto it = _options.find(iName);
  return it == _options.end() ? iDefault : it->second;
}

std::vector<std::string> MoxToolArgs::GetAll(const std::string& iName) const {
  _read[iName] = true;
  auto it = _repeated.find(iName);
  return it == _repeated.end() ? std::vector<std::string>() : it->second;
}

bool MoxToolArgs::GetDouble(const std::string& iName, double iDefault, double& oValue, std::string& oError) const {
  _read[iName] = true;
  auto it = _options.find(iName);
  if (it == _options.end()) {
    oValue = iDefault;
    return true;
  }
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(it->second.c_str(), &end);
  // strtod must consume the whole text: "3mm" stops at 'm', and an empty value leaves end at the
  // start.
  if (errno != 0 || end == it->second.c_str() || *end != '\0' || !std::isfinite(value)) {
    oError = "option --" + iName + " expects a number, got '" + it->second + "'";
    return false;
  }
  oValue = value;
  return true;
}

bool MoxToolArgs::GetInt(const std::string& iName, int iDefault, int& oValue, std::string& oError) const {
  double value = 0;
  if (!GetDouble(iName, iDefault, value, oError)) return false;
  // The 2e9 bound keeps the cast within a 32-bit int. "1e3" passes as 1000, "2.5" does not.
  if (value != std::floor(value) || std::fabs(value) > 2e9) {
    oError = "option --" + iName + " expects an integer, got '" + Get(iName) + "'";
    return false;
  }
  oValue = static_cast<int>(value);
  return true;
}

std::vector<std::string> MoxToolArgs::Unread() const {
  std::vector<std::string> unread;
  for (const auto& option : _options)
    if (!_read.count(option.first)) unread.push_back(option.first);
  return unread;
}
