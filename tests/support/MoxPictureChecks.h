#pragma once
// Reading and comparing pictures in tests: PNG files decoded by stb_image
// into the renderer's picture type, and pixel counts.

#include <cstdint>
#include <string>

#include "MoxRenderImage.h"

// The picture of a PNG file (alpha dropped); false when it cannot be read.
bool MoxReadPng(const std::string& iPath, MoxRenderImage& oImage);

// Pixels whose colour differs from iRgb by more than iTolerance in a channel.
long MoxCountPixelsOtherThan(const MoxRenderImage& iImage, const uint8_t iRgb[3], int iTolerance = 0);
// Pixels within iTolerance of iRgb in every channel.
long MoxCountPixelsNear(const MoxRenderImage& iImage, const uint8_t iRgb[3], int iTolerance);
// Pixels that differ between two pictures of one size (by more than
// iTolerance in a channel); -1 when the sizes differ.
long MoxCountDifferentPixels(const MoxRenderImage& iA, const MoxRenderImage& iB, int iTolerance = 0);
