#pragma once
// The colours `curvature --color` writes, for other subcommands that show
// curvature (render, view).

#include <cstdint>
#include <string>
#include <vector>

class MoxCldPolygon;

// Colours of iQuantity ("mean" or "gaussian") per point number - 1 (3 bytes
// each, grey where no vertex), on the ramp over the focus of its values.
// False after printing the error. Leaves curvature attributes on the mesh.
bool MoxToolCurvatureColours(MoxCldPolygon* iMesh, const std::string& iQuantity, std::vector<uint8_t>& oRgb);
