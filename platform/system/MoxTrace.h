#pragma once
// A named trace channel. Channels are off until switched on from code; when
// on they write to their destination ("STDERR", "STDOUT") or, while a capture
// is running, into a buffer (tests read it). Trace output never changes results.
//
// Channels may be created from static initialisers; Find works at any time.

#include <string>

class MoxTrace {
 public:
  MoxTrace(const char* iName, const char* iDescription, int iMode = 0,
           const char* iDestination = "STDERR", int iSize = 0);
  ~MoxTrace();
  MoxTrace(const MoxTrace&) = delete;
  MoxTrace& operator=(const MoxTrace&) = delete;

  const char* GetName() const { return _name.c_str(); }
  const char* GetDescription() const { return _description.c_str(); }
  const char* GetDestination() const { return _destination.c_str(); }

  bool IsActive() const { return _active; }
  void SetActive(bool iActive) { _active = iActive; }

  // Text followed by a new line.
  void TraPutLN(const char* iText);
  // printf-style text, no new line added.
  void TraPrint(const char* iFormat, ...) __attribute__((format(printf, 2, 3)));
  void TraPutF(const char* iFormat, ...) __attribute__((format(printf, 2, 3)));
  // printf-style text followed by a new line.
  void TraPutFLN(const char* iFormat, ...) __attribute__((format(printf, 2, 3)));

  // Redirects output into a buffer until TakeCapture.
  void StartCapture();
  std::string TakeCapture();

  // The channel of that name, or null.
  static MoxTrace* Find(const char* iName);
  // Switches every channel on or off (the command-line tool's --trace).
  static void SetAllActive(bool iActive);

 private:
  void Write(const char* iText);

  std::string _name, _description, _destination;
  bool _active = false;
  bool _capturing = false;
  std::string _captured;
};
