/*
 * Pairs one AddRef at construction with one Release at destruction; iMesh must not be null.
 */
#include "MoxCldPolyMeshView.h"

#include "MoxCldPolygon.h"

MoxCldPolyMeshView::MoxCldPolyMeshView(MoxCldPolygon* iMesh) : _mesh(iMesh) { _mesh->AddRef(); }

MoxCldPolyMeshView::~MoxCldPolyMeshView() { _mesh->Release(); }
