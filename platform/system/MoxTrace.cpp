/*
 * Writes trace text through named channels. Each channel joins a shared list when constructed and
 * leaves it when destroyed, which is how Find and SetAllActive reach it. Output calls return early
 * on an inactive channel; otherwise the text goes to Write, which picks the capture buffer or the
 * stream.
 */
#include "MoxTrace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
std::vector<MoxTrace*>& Channels() {
  static std::vector<MoxTrace*> channels;
  return channels;
}

std::string Format(const char* iFormat, va_list iArgs) {
  // The measuring pass uses up its argument list, so it gets a copy and iArgs stays fresh for the
  // second pass.
  va_list copy;
  va_copy(copy, iArgs);
  const int n = std::vsnprintf(nullptr, 0, iFormat, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::string text(static_cast<size_t>(n), '\0');
  std::vsnprintf(&text[0], text.size() + 1, iFormat, iArgs);
  return text;
}
}  // namespace

MoxTrace::MoxTrace(const char* iName, const char* iDescription, int, const char* iDestination, int)
    : _name(iName ? iName : ""), _description(iDescription ? iDescription : ""),
      _destination(iDestination ? iDestination : "STDERR") {
  Channels().push_back(this);
}

MoxTrace::~MoxTrace() {
  auto& channels = Channels();
  channels.erase(std::remove(channels.begin(), channels.end(), this), channels.end());
}

void MoxTrace::Write(const char* iText) {
  if (_capturing) {
    _captured += iText;
    return;
  }
  // Any destination other than STDOUT falls back to stderr.
  std::FILE* out = _destination == "STDOUT" ? stdout : stderr;
  std::fputs(iText, out);
}

void MoxTrace::TraPutLN(const char* iText) {
  if (!_active) return;
  Write(iText ? iText : "");
  Write("\n");
}

// Testing _active before va_start spares an inactive channel the formatting and keeps va_start and
// va_end paired.
#define MOX_TRACE_FORMAT(newline)             \
  if (!_active) return;                       \
  va_list args;                               \
  va_start(args, iFormat);                    \
  std::string text = Format(iFormat, args);   \
  va_end(args);                               \
  if (newline) text += '\n';                  \
  Write(text.c_str());

void MoxTrace::TraPrint(const char* iFormat, ...) { MOX_TRACE_FORMAT(false) }
void MoxTrace::TraPutF(const char* iFormat, ...) { MOX_TRACE_FORMAT(false) }
void MoxTrace::TraPutFLN(const char* iFormat, ...) { MOX_TRACE_FORMAT(true) }

void MoxTrace::StartCapture() {
  // Capturing does not activate the channel: while it is inactive, the buffer stays empty.
  _capturing = true;
  _captured.clear();
}

std::string MoxTrace::TakeCapture() {
  _capturing = false;
  std::string out;
  out.swap(_captured);
  return out;
}

MoxTrace* MoxTrace::Find(const char* iName) {
  if (!iName) return nullptr;
  // With duplicate names, the channel constructed first is found.
  for (MoxTrace* channel : Channels())
    if (channel->_name == iName) return channel;
  return nullptr;
}

void MoxTrace::SetAllActive(bool iActive) {
  for (MoxTrace* channel : Channels()) channel->SetActive(iActive);
}
