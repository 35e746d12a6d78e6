/*
 * Renders a scene to an image in one pass; camera and rasterizer get the same width and height, so
 * that framing and pixels agree.
 */
#include "MoxToolPicture.h"

#include "MoxRasterizer.h"
#include "MoxRenderCamera.h"
#include "MoxRenderScene.h"

const unsigned char kMoxToolPictureBackground[3] = {255, 255, 255};

MoxRenderImage MoxToolPicture(const MoxRenderScene& iScene, const std::string& iView, int iWidth, int iHeight) {
  MoxRasterizer rasterizer(iWidth, iHeight, kMoxToolPictureBackground);
  rasterizer.Draw(iScene, MoxRenderCamera::Frame(iScene, iView, iWidth, iHeight));
  return rasterizer.Image();
}
