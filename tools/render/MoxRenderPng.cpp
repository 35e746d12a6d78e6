// PNG encoding by stb_image_write, into memory first so that the file is
// written in one go through the formats' temporary-file writer.
#include <string>

#include "MoxMeshOutputFile.h"
#include "MoxRenderImage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
// The encoder's output callback: iContext is the string passed to stbi_write_png_to_func, and each
// block is appended to it in the order received.
void Append(void* iContext, void* iData, int iSize) {
  static_cast<std::string*>(iContext)->append(static_cast<const char*>(iData), static_cast<size_t>(iSize));
}
}  // namespace

bool MoxWritePng(const std::string& iPath, const MoxRenderImage& iImage, std::string& oMessage) {
  std::string bytes;
  // The sizes are tested before the encoder reads the pixels. The last argument is the row stride,
  // 3 * width, as rows are stored without padding.
  if (iImage.width <= 0 || iImage.height <= 0 ||
      !stbi_write_png_to_func(Append, &bytes, iImage.width, iImage.height, 3, iImage.rgb.data(), 3 * iImage.width)) {
    oMessage = iPath + ": the picture could not be encoded";
    return false;
  }
  MoxMeshOutputFile file;
  std::string message;
  // Only a successful Commit returns true. A failed Open or Commit falls through to the shared
  // ending, which puts the path before the message.
  if (file.Open(iPath, false, message)) {
    file.Write(bytes);
    if (file.Commit(message)) return true;
  }
  oMessage = iPath + ": " + message;
  return false;
}
