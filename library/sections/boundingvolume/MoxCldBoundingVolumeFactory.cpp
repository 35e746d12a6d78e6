/*
 * Defines the virtual destructor, so factories can be deleted through the base.
 */
#include "MoxCldBoundingVolumeFactory.h"

MoxCldBoundingVolumeFactory::~MoxCldBoundingVolumeFactory() = default;
