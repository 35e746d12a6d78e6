#pragma once
// Curves that an editing subcommand carries across its edit (--curves FILE,
// written to --curves-output FILE): the polylines of a curve file placed on
// the mesh point by point, each point as the mesh point nearest to it (a
// vertex, an edge or a face point within the mesh's resolution).

#include <string>

#include "MoxListPtrMoxCldMeshCurve.h"

class MoxCldPolygon;

// Appends one mesh curve (owned: release with MoxCldUtil::ReleaseObjects)
// per polyline of iPath. False, with the message, when the file cannot be
// read, holds no polyline, or a polyline has fewer than two distinct points
// on the mesh.
bool MoxToolReadCarriedCurves(MoxCldPolygon* iMesh, const std::string& iPath, MoxListPtrMoxCldMeshCurve& oCurves,
                              std::string& oError);

// How many of the curves are regular (consecutive points share a triangle).
int MoxToolCountRegularCurves(const MoxListPtrMoxCldMeshCurve& iCurves);
