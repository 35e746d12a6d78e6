#pragma once
// A self-contained HTML page that shows meshes in any browser without a
// server: the data embedded as base64 binary arrays, three.js embedded from
// the folder of the $MOX_THREE_DIR variable, else the installed copy beside
// the program (PREFIX/share/moxmesh/three), else the build's copy
// (MOX_THREE_DIR), orbit controls, a switch per layer and the `info` report
// beside the view.
//
// The page marks itself for tests: <body data-mox-status="ready"> and the
// console line "mox-status: ready" once the first frame is drawn; every
// script error in <pre id="mox-errors">, console errors also marked
// "mox-console-error:" in the console.
// "#toggle=K,L" in its address flips layer switches K and L (0-based, in
// page order) at load.
//
// Size: about 4/3 of 12 bytes per point and 12 per triangle, plus 2.9 MB of
// three.js; the 871k-triangle dragon's page is about 24 MB.

#include <string>
#include <vector>

#include "MoxToolLayers.h"

class MoxToolPage {
 public:
  explicit MoxToolPage(const std::string& iTitle) : _title(iTitle) {}

  // The first mesh is the main one; later ones stand beside it, in one
  // place (the first of them shown, the others switched off).
  void AddMesh(const std::string& iName, const MoxToolLayers& iLayers);
  // Makes iLayers the main mesh, before those added so far.
  void PutFirst(const std::string& iName, const MoxToolLayers& iLayers);
  // The `info` report of the main mesh (a JSON object).
  void SetInfo(const std::string& iJson) { _info = iJson; }
  // A picture shown under the view (iSource relative to the page).
  void AddPicture(const std::string& iSource, const std::string& iCaption);

  // Writes the page through a temporary file. False with oMessage (naming
  // the file, or the missing three.js files) on failure, nothing written.
  bool Write(const std::string& iPath, std::string& oMessage) const;

  // The folder holding three.js, and whether its files are there.
  static std::string ThreeFolder();

 private:
  std::string DataScripts(std::string& oJson) const;
  std::string Html(const std::string& iThreeScripts) const;

  std::string _title, _info = "{}";
  std::vector<std::pair<std::string, MoxToolLayers>> _meshes;
  std::vector<std::pair<std::string, std::string>> _pictures;
};
