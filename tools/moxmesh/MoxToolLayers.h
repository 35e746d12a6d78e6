#pragma once
// What `render` and `view` show of a mesh: the mesh as flat arrays and the
// layers drawn on it, gathered once from the command line so that a picture
// and a page show the same things.
//   --color mean|gaussian|none   curvature colours (as `curvature --color`)
//   --holes                      the hole loops
//   --curves FILE                polylines another subcommand wrote (repeatable)
//   --triangles FILE             triangle numbers, e.g. a selection (repeatable)
//   --intersections              the self-intersecting triangles

#include <cstdint>
#include <string>
#include <vector>

#include "MoxRenderScene.h"

class MoxCldPolygon;
class MoxToolArgs;

struct MoxToolLayerChoice {
  std::string colour = "none";
  bool holes = false, intersections = false;
  std::vector<std::string> curveFiles, triangleFiles;
};

// Triangles of the mesh to draw in a flag colour, as positions in
// MoxToolLayers::mesh (0-based).
struct MoxToolTriangleLayer {
  std::string name;
  std::vector<int> triangles;
};

struct MoxToolLayers {
  MoxRenderScene mesh;          // every point number (point v at v - 1), the valid triangles
  std::vector<int> triangleOf;  // mesh.corners position of each triangle number (-1: none), index = number
  std::vector<uint8_t> colours;  // 3 per point: curvature colours, the file's own, or empty
  std::string colourName;        // what the colours show
  std::vector<MoxRenderLines> lines;
  std::vector<MoxToolTriangleLayer> triangles;
};

// Reads the layer options; 0, or the exit status after the message.
int MoxToolParseLayerChoice(const char* iCommand, MoxToolArgs& ioArgs, MoxToolLayerChoice& oChoice);

// The mesh's arrays, without layers. O(points + triangles).
void MoxToolMeshArrays(MoxCldPolygon* iMesh, MoxToolLayers& oLayers);

// A mesh file's arrays (and its own colours), without layers; polylines
// are left out.
void MoxToolArraysLayers(const struct MoxMeshArrays& iArrays, MoxToolLayers& oLayers);

// The polylines of a curve file as one more line layer; false after
// printing the error (no curves, curves far from the mesh).
bool MoxToolAddCurveLayer(const char* iCommand, const std::string& iPath, MoxToolLayers& ioLayers);

// The mesh and every chosen layer. False after printing the error (the
// file named) when a layer file is missing or unreadable, holds no curves,
// lies outside the mesh (curves of another mesh), or names a triangle the
// mesh does not have.
bool MoxToolGatherLayers(const char* iCommand, MoxCldPolygon* iMesh, const MoxToolLayerChoice& iChoice,
                         MoxToolLayers& oLayers);

// Everything on at once, for one picture: colours, flagged triangles, lines.
MoxRenderScene MoxToolComposeScene(const MoxToolLayers& iLayers);
