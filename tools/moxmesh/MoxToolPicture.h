#pragma once
// The tool's pictures: a scene framed from a named view and rasterised on a
// white background.

#include <string>

#include "MoxRenderImage.h"

struct MoxRenderScene;

// The picture of iScene from iView (a MoxRenderCamera view name).
MoxRenderImage MoxToolPicture(const MoxRenderScene& iScene, const std::string& iView, int iWidth, int iHeight);

// The picture's background colour.
extern const unsigned char kMoxToolPictureBackground[3];
