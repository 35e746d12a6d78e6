/*
 * Frees the volume only; the tree walks and deletes the children.
 */
#include "MoxCldBoundingVolumeNode.h"

#include "MoxCldBoundingVolume.h"

MoxCldBoundingVolumeNode::~MoxCldBoundingVolumeNode() { delete _volume; }
