/*
 * Supplies the tree with axis-aligned boxes, one per call.
 */
#include "MoxCldAABoundingBoxFactory.h"

#include "MoxCldAABoundingBox.h"

MoxCldBoundingVolume* MoxCldAABoundingBoxFactory::CreateBoundingVolume() const { return new MoxCldAABoundingBox(); }
