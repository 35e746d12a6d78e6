/*
 * Builds one HTML page that holds its meshes, layers and scripts itself, while pictures are named
 * by their source. Meshes and pictures are collected first; Write then loads the three.js files,
 * has Html lay out the page and writes the result through MoxMeshOutputFile. Binary arrays go into
 * the page as Base64 script blocks, and the JSON built alongside refers to them by id, so blocks
 * and JSON have to come from the same DataScripts call.
 */
#include "MoxToolPage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "MoxMeshOutputFile.h"
#include "MoxToolPageScript.h"
#include "MoxToolReport.h"

namespace {
// three's files as the fetch script leaves them, with the page's name for each.
const char* const kThreeFiles[][2] = {
    {"three.core.js", "three-core"}, {"three.module.js", "three-module"}, {"OrbitControls.js", "three-controls"}};

// Three bytes become four characters, and a rest of one or two bytes is padded with = to four. The
// single byte 77 gives the indices 19 and 16, and so TQ==.
std::string Base64(const void* iData, size_t iSize) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const unsigned char* p = static_cast<const unsigned char*>(iData);
  std::string out;
  out.reserve((iSize + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= iSize; i += 3) {
    const unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += kDigits[(v >> s) & 63];
  }
  if (i < iSize) {
    const unsigned v = (p[i] << 16) | (i + 1 < iSize ? p[i + 1] << 8 : 0);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < iSize ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// A block of binary data in the page; answers its id.
std::string AddBlock(std::string& ioScripts, const void* iData, size_t iSize) {
  static const char* const kOpen = "<script type=\"application/octet-stream\" id=\"";
  // Each block ends in the one newline it contains, so the newlines so far number the blocks: d0,
  // d1 and so on. A block without its newline would make the next one repeat its id.
  const std::string id = "d" + std::to_string(std::count(ioScripts.begin(), ioScripts.end(), '\n'));
  ioScripts += kOpen + id + "\">" + Base64(iData, iSize) + "</script>\n";
  return id;
}

// Stores the elements' raw bytes in the machine's own order, so whatever reads the block has to
// use the same element type and byte order.
template <class T>
std::string AddVector(std::string& ioScripts, const std::vector<T>& iValues) {
  return AddBlock(ioScripts, iValues.data(), iValues.size() * sizeof(T));
}

std::string HexColour(const uint8_t iRgb[3]) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", iRgb[0], iRgb[1], iRgb[2]);
  return text;
}

// Text placed inside a <script> element: "</" would end it early.
std::string InScript(const std::string& iText) {
  std::string out;
  out.reserve(iText.size());
  for (size_t i = 0; i < iText.size(); ++i) {
    out += iText[i];
    // The added backslash vanishes when JavaScript reads the string, since an escaped slash is a
    // plain slash; in JSON this pair can occur only inside a string.
    if (iText[i] == '<' && i + 1 < iText.size() && iText[i + 1] == '/') out += "\\";
  }
  return out;
}

std::string HtmlText(const std::string& iText) {
  // The double quote is escaped too because Html also places the result in attribute values.
  std::string out;
  for (char c : iText) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// The JSON record of one mesh and its layers, its arrays added as blocks.
std::string MeshJson(const std::string& iName, const MoxToolLayers& iLayers, bool iShown, std::string& ioScripts) {
  const MoxRenderScene& mesh = iLayers.mesh;
  std::vector<uint32_t> indices(mesh.corners.begin(), mesh.corners.end());
  std::string json = "{\"name\": " + MoxToolReport::Quote(iName) + ", \"shown\": " + (iShown ? "true" : "false") +
                     ", \"positions\": \"" + AddVector(ioScripts, mesh.xyz) + "\", \"indices\": \"" +
                     AddVector(ioScripts, indices) + "\"";
  if (!iLayers.colours.empty())
    json += ", \"colours\": \"" + AddVector(ioScripts, iLayers.colours) + "\", \"colourName\": " + MoxToolReport::Quote(iLayers.colourName);
  json += ", \"lines\": [";
  for (size_t i = 0; i < iLayers.lines.size(); ++i)
    json += std::string(i ? ", " : "") + "{\"name\": " + MoxToolReport::Quote(iLayers.lines[i].name) +
            ", \"colour\": \"" + HexColour(iLayers.lines[i].rgb) + "\", \"positions\": \"" +
            AddVector(ioScripts, iLayers.lines[i].xyz) + "\"}";
  json += "], \"triangles\": [";
  for (size_t i = 0; i < iLayers.triangles.size(); ++i) {
    // A flagged triangle is written as its three vertex indices, looked up from a 0-based triangle
    // number: triangle 2 takes corners 6, 7 and 8. The layer thus shares the mesh's positions and
    // needs no coordinates of its own.
    std::vector<uint32_t> flagged;
    for (int t : iLayers.triangles[i].triangles)
      for (int c = 0; c < 3; ++c) flagged.push_back(static_cast<uint32_t>(mesh.corners[3 * static_cast<size_t>(t) + c]));
    json += std::string(i ? ", " : "") + "{\"name\": " + MoxToolReport::Quote(iLayers.triangles[i].name) +
            ", \"count\": " + std::to_string(iLayers.triangles[i].triangles.size()) + ", \"indices\": \"" +
            AddVector(ioScripts, flagged) + "\"}";
  }
  return json + "]}";
}

bool ReadFile(const std::string& iPath, std::string& oText) {
  std::ifstream in(iPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  oText = text.str();
  return static_cast<bool>(in) || in.eof();
}

// three's files as blocks; false with the message when one is missing.
bool ThreeScripts(std::string& oScripts, std::string& oMessage) {
  const std::string folder = MoxToolPage::ThreeFolder();
  for (const auto& file : kThreeFiles) {
    std::string text;
    // An empty file is treated as missing, so no page is built around an empty script.
    if (!ReadFile(folder + "/" + file[0], text) || text.empty()) {
      oMessage = "three.js is missing: no " + folder + "/" + file[0] +
                 " (scripts/fetch-web-deps.sh FOLDER fetches it; $MOX_THREE_DIR names the folder)";
      return false;
    }
    oScripts += "<script type=\"application/octet-stream\" id=\"" + std::string(file[1]) + "\">" +
                Base64(text.data(), text.size()) + "</script>\n";
  }
  return true;
}
}  // namespace

namespace {
// The installed copy: the program sits in PREFIX/bin, three in PREFIX/share.
std::string InstalledThreeFolder() {
  char exe[4096];
  // readlink adds no closing null, so the string is built from the length. Where /proc does not
  // exist the call fails and the answer is empty.
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  if (length <= 0) return std::string();
  const std::string program(exe, static_cast<size_t>(length));
  const std::string bin = std::string("/") + MOX_TOOL_BIN_SUBDIR + "/";
  const size_t at = program.rfind(bin);
  // The program has to sit directly in the bin folder. With a subfolder named bin,
  // /opt/mox/bin/moxmesh gives the prefix /opt/mox, while /opt/mox/bin/x/moxmesh gives nothing.
  if (at == std::string::npos || program.find('/', at + bin.size()) != std::string::npos) return std::string();
  return program.substr(0, at) + "/" + MOX_THREE_INSTALL_SUBDIR;
}

bool HasThree(const std::string& iFolder) {
  return !iFolder.empty() && std::ifstream(iFolder + "/" + kThreeFiles[0][0]).good();
}
}  // namespace

std::string MoxToolPage::ThreeFolder() {
  const char* folder = std::getenv("MOX_THREE_DIR");
  // The environment variable wins unchecked, so a wrong folder shows up as an error in
  // ThreeScripts and is not replaced by another copy.
  if (folder && *folder) return folder;
  const std::string installed = InstalledThreeFolder();
  return HasThree(installed) ? installed : MOX_THREE_DIR;
}

void MoxToolPage::AddMesh(const std::string& iName, const MoxToolLayers& iLayers) {
  _meshes.emplace_back(iName, iLayers);
}

void MoxToolPage::PutFirst(const std::string& iName, const MoxToolLayers& iLayers) {
  // The front place matters because DataScripts marks the first two meshes as shown.
  _meshes.emplace(_meshes.begin(), iName, iLayers);
}

void MoxToolPage::AddPicture(const std::string& iSource, const std::string& iCaption) {
  _pictures.emplace_back(iSource, iCaption);
}

std::string MoxToolPage::DataScripts(std::string& oJson) const {
  std::string scripts;
  // _info goes in unquoted, so it has to be valid JSON already.
  oJson = "{\"title\": " + MoxToolReport::Quote(_title) + ", \"info\": " + _info + ", \"meshes\": [";
  for (size_t i = 0; i < _meshes.size(); ++i)
    oJson += std::string(i ? ", " : "") + MeshJson(_meshes[i].first, _meshes[i].second, i < 2, scripts);
  oJson += "]}";
  return scripts;
}

std::string MoxToolPage::Html(const std::string& iThreeScripts) const {
  std::string json;
  const std::string data = DataScripts(json);
  std::string html = "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                     HtmlText(_title) + "</title>\n<style>" + kMoxToolPageStyle + "</style>\n</head>\n<body>\n" +
                     "<div id=\"main\"><div id=\"side\"><h1>" + HtmlText(_title) +
                     "</h1><h2>layers</h2><div id=\"layers\"></div><pre id=\"mox-errors\"></pre>"
                     "<h2>info</h2><table id=\"info\"></table></div><div id=\"view\"></div></div>\n";
  if (!_pictures.empty()) {
    html += "<div id=\"pictures\">\n";
    for (const auto& picture : _pictures)
      html += "<figure><img src=\"" + HtmlText(picture.first) + "\" alt=\"" + HtmlText(picture.second) +
              "\"><figcaption>" + HtmlText(picture.second) + "</figcaption></figure>\n";
    html += "</div>\n";
  }
  // The blocks and MOX_PAGE stand ahead of the page script, so they exist when it runs. The Base64
  // text needs no InScript, as its alphabet has no angle bracket.
  html += iThreeScripts + data + "<script>const MOX_PAGE = " + InScript(json) + ";</script>\n" +
          "<script type=\"module\">" + kMoxToolPageScript + "</script>\n</body>\n</html>\n";
  return html;
}

bool MoxToolPage::Write(const std::string& iPath, std::string& oMessage) const {
  std::string three;
  // Done before the output is opened, so a missing three.js file leaves iPath untouched.
  if (!ThreeScripts(three, oMessage)) return false;
  MoxMeshOutputFile file;
  std::string message;
  if (file.Open(iPath, false, message)) {
    file.Write(Html(three));
    if (file.Commit(message)) return true;
  }
  oMessage = iPath + ": " + message;
  return false;
}
