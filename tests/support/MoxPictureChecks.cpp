/*
 * Decodes PNG files into packed RGB and counts pixels by comparing colours channel by channel. The
 * counts share one tolerance test, so near pixels and other pixels add up to the whole picture.
 * The stb_image implementation is compiled into this unit with static linkage, for PNG only.
 */
#include "MoxPictureChecks.h"

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
// The tolerance is inclusive: with 2, channel values 10 and 12 still match and 10 and 13 do not.
bool Near(const uint8_t* iA, const uint8_t* iB, int iTolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(iA[c] - iB[c]) > iTolerance) return false;
  return true;
}
}  // namespace

bool MoxReadPng(const std::string& iPath, MoxRenderImage& oImage) {
  int width = 0, height = 0, channels = 0;
  // The last argument requests three channels whatever the file holds; channels receives the
  // file's own number and is not used.
  unsigned char* data = stbi_load(iPath.c_str(), &width, &height, &channels, 3);
  if (!data) return false;
  oImage.width = width;
  oImage.height = height;
  oImage.rgb.assign(data, data + 3 * static_cast<size_t>(width) * height);
  stbi_image_free(data);
  return true;
}

long MoxCountPixelsOtherThan(const MoxRenderImage& iImage, const uint8_t iRgb[3], int iTolerance) {
  return static_cast<long>(iImage.rgb.size() / 3) - MoxCountPixelsNear(iImage, iRgb, iTolerance);
}

long MoxCountPixelsNear(const MoxRenderImage& iImage, const uint8_t iRgb[3], int iTolerance) {
  long count = 0;
  // The bound skips an incomplete pixel at the end of the array.
  for (size_t p = 0; p + 3 <= iImage.rgb.size(); p += 3) count += Near(&iImage.rgb[p], iRgb, iTolerance);
  return count;
}

long MoxCountDifferentPixels(const MoxRenderImage& iA, const MoxRenderImage& iB, int iTolerance) {
  if (iA.width != iB.width || iA.height != iB.height) return -1;
  long count = 0;
  for (size_t p = 0; p + 3 <= iA.rgb.size(); p += 3) count += !Near(&iA.rgb[p], &iB.rgb[p], iTolerance);
  return count;
}
