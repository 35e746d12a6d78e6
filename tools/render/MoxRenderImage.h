#pragma once
// A picture in memory: rows from the top, 3 bytes (RGB) per pixel.

#include <cstdint>
#include <string>
#include <vector>

struct MoxRenderImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 * width * height

  const uint8_t* At(int iX, int iY) const { return &rgb[3 * (static_cast<size_t>(iY) * width + iX)]; }
};

// Writes the picture as PNG through a temporary file renamed into place, so
// a failed write leaves no partial file. False with oMessage (naming the
// file) on failure.
bool MoxWritePng(const std::string& iPath, const MoxRenderImage& iImage, std::string& oMessage);
