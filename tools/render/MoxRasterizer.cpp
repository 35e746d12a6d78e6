/*
 * Draws a scene into an RGB picture held in memory, using a depth buffer of the same size. Each
 * Draw first projects and lights the points into _corners, then fills triangles from these shared
 * corners, and last plots the line overlays against the depths the triangles left. Shading needs
 * the array that projection has sized, and the lines need the finished depths, so the order of the
 * four steps matters. The picture and depths are set up in the constructor and not cleared by
 * Draw, so a second Draw adds to the first.
 */
#include "MoxRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MoxFatalError.h"
#include "MoxRenderScene.h"

namespace {
// The part of the light that reaches every surface whatever its slope.
const float kAmbient = 0.25f;
// Lines are this wide in pixels, and pass the depth test within this part
// of the scene's depth range, so that a loop on the surface is not hidden
// by the triangles it borders.
const int kLineWidth = 3;
const float kLineDepthTolerance = 0.01f;

// The result is not normalised: its length is twice the triangle's area, and this is what weights
// the sums in ShadePoints.
void Cross(const float* a, const float* b, const float* c, double oNormal[3]) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  oNormal[0] = u[1] * v[2] - u[2] * v[1];
  oNormal[1] = u[2] * v[0] - u[0] * v[2];
  oNormal[2] = u[0] * v[1] - u[1] * v[0];
}
}  // namespace

const uint8_t MoxRasterizer::kSurface[3] = {200, 200, 205};

MoxRasterizer::MoxRasterizer(int iWidth, int iHeight, const uint8_t iBackground[3]) {
  MOX_ASSERT(iWidth > 0 && iHeight > 0);
  _image.width = iWidth;
  _image.height = iHeight;
  // Widened before multiplying, so that a large picture does not overflow int.
  const size_t pixels = static_cast<size_t>(iWidth) * iHeight;
  _image.rgb.resize(3 * pixels);
  for (size_t p = 0; p < pixels; ++p)
    for (int c = 0; c < 3; ++c) _image.rgb[3 * p + c] = iBackground[c];
  // Infinity means nothing drawn yet: the first triangle with a finite depth wins the pixel, and
  // lines over the bare background always pass their test.
  _depth.assign(pixels, std::numeric_limits<float>::infinity());
}

void MoxRasterizer::Draw(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera) {
  ProjectPoints(iScene, iCamera);
  ShadePoints(iScene, iCamera);
  DrawTriangles(iScene);
  DrawLines(iScene, iCamera);
}

void MoxRasterizer::ProjectPoints(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera) {
  _corners.resize(static_cast<size_t>(iScene.GetNbPoints()));
  for (size_t p = 0; p < _corners.size(); ++p) {
    float pixel[3];
    iCamera.Project(&iScene.xyz[3 * p], pixel);
    _corners[p].x = pixel[0];
    _corners[p].y = pixel[1];
    _corners[p].depth = pixel[2];
  }
}

// Point normals as area-weighted sums of the triangle normals, then the
// point's colour times its light.
void MoxRasterizer::ShadePoints(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera) {
  std::vector<double> normals(3 * _corners.size(), 0.0);
  // Each triangle adds its normal to its three corners, so a large triangle tilts the shared
  // normal more than a small one, and a degenerate one adds nothing.
  for (size_t t = 0; t < iScene.corners.size(); t += 3) {
    const int* c = &iScene.corners[t];
    double n[3];
    Cross(&iScene.xyz[3 * c[0]], &iScene.xyz[3 * c[1]], &iScene.xyz[3 * c[2]], n);
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 3; ++a) normals[3 * c[k] + a] += n[a];
  }
  const double* toward = iCamera.Toward();
  for (size_t p = 0; p < _corners.size(); ++p) {
    const double* n = &normals[3 * p];
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The cosine between the normal and the viewing direction, which is a unit vector. The
    // absolute value lights both sides alike. A point with no normal, being unused or having
    // normals that cancel, counts as facing the eye, which also avoids dividing by zero.
    const double facing = length > 0.0 ? std::fabs(n[0] * toward[0] + n[1] * toward[1] + n[2] * toward[2]) / length : 1.0;
    // Light runs from 0.25 edge-on to 1 facing the eye. A surface tilted by 60 degrees has facing
    // 0.5 and light 0.25 + 0.75 * 0.5 = 0.625, so a base value of 200 becomes 125.
    const float light = kAmbient + (1.0f - kAmbient) * static_cast<float>(facing);
    const uint8_t* base = iScene.rgb.empty() ? kSurface : &iScene.rgb[3 * p];
    for (int c = 0; c < 3; ++c) _corners[p].rgb[c] = base[c] * light;
  }
}

void MoxRasterizer::DrawTriangles(const MoxRenderScene& iScene) {
  const int nbTriangles = iScene.GetNbTriangles();
  for (int t = 0; t < nbTriangles; ++t) {
    const int* c = &iScene.corners[3 * static_cast<size_t>(t)];
    if (iScene.flagged.empty() || !iScene.flagged[static_cast<size_t>(t)]) {
      FillTriangle(_corners[c[0]], _corners[c[1]], _corners[c[2]]);
      continue;
    }
    // A flagged triangle keeps its corners' light in the flag colour.
    Corner flagged[3];
    for (int k = 0; k < 3; ++k) {
      flagged[k] = _corners[c[k]];
      // Light is read back from the shaded colour as its sum over that of kSurface, 605. An
      // uncoloured point at light 0.625 has 125 + 125 + 128.125 = 378.125, which gives 0.625
      // again. A point with its own colour brings in that colour's brightness and may exceed 1,
      // hence the cap below.
      const float light = (_corners[c[k]].rgb[0] + _corners[c[k]].rgb[1] + _corners[c[k]].rgb[2]) /
                          std::max(1.0f, float(kSurface[0] + kSurface[1] + kSurface[2]));
      for (int a = 0; a < 3; ++a) flagged[k].rgb[a] = std::min(255.0f, iScene.flagRgb[a] * std::min(1.0f, light));
    }
    FillTriangle(flagged[0], flagged[1], flagged[2]);
  }
}

// Edge functions over the triangle's box of pixel centres; the colour and
// depth are interpolated with the barycentric weights.
void MoxRasterizer::FillTriangle(const Corner& iA, const Corner& iB, const Corner& iC) {
  // Twice the signed area in the picture; the sign depends on the winding.
  const float area = (iB.x - iA.x) * (iC.y - iA.y) - (iB.y - iA.y) * (iC.x - iA.x);
  // Written as a negation so that a NaN area is rejected along with a zero one, before the
  // division.
  if (!(std::fabs(area) > 0.0f)) return;
  // The box is clipped to the picture, so a triangle wholly outside gives an empty loop.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({iA.x, iB.x, iC.x}))));
  const int x1 = std::min(_image.width - 1, static_cast<int>(std::ceil(std::max({iA.x, iB.x, iC.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({iA.y, iB.y, iC.y}))));
  const int y1 = std::min(_image.height - 1, static_cast<int>(std::ceil(std::max({iA.y, iB.y, iC.y}))));
  // Dividing by the signed area makes the weights positive inside for either winding, so back
  // faces are filled too.
  const float inverse = 1.0f / area;
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      // For A (0,0), B (4,0), C (0,4) the area term is 16. Pixel (0,0) has its centre at (0.5,
      // 0.5), so wa = (12.25 - 0.25) / 16 = 0.75, wb = 2 / 16 = 0.125 and wc is the remaining
      // 0.125.
      const float wa = ((iB.x - px) * (iC.y - py) - (iB.y - py) * (iC.x - px)) * inverse;
      const float wb = ((iC.x - px) * (iA.y - py) - (iC.y - py) * (iA.x - px)) * inverse;
      const float wc = 1.0f - wa - wb;
      // A centre exactly on an edge counts as inside, so both neighbours may claim it; the strict
      // depth test below then keeps the one drawn first at equal depth.
      if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
      const size_t pixel = static_cast<size_t>(y) * _image.width + x;
      const float depth = wa * iA.depth + wb * iB.depth + wc * iC.depth;
      if (!(depth < _depth[pixel])) continue;
      _depth[pixel] = depth;
      uint8_t* out = &_image.rgb[3 * pixel];
      // The added 0.5 rounds to nearest, and the cap comes before the cast because a float above
      // 255 does not fit the byte.
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<uint8_t>(std::min(255.0f, wa * iA.rgb[c] + wb * iB.rgb[c] + wc * iC.rgb[c] + 0.5f));
    }
  }
}

// Each segment stepped one pixel at a time along its longer side.
void MoxRasterizer::DrawLines(const MoxRenderScene& iScene, const MoxRenderCamera& iCamera) {
  // The tolerance follows the scene's size: a depth range of 200 gives 2.
  const float tolerance = kLineDepthTolerance * static_cast<float>(iCamera.DepthRange());
  for (const MoxRenderLines& lines : iScene.lines) {
    for (size_t s = 0; s + 6 <= lines.xyz.size(); s += 6) {
      float a[3], b[3];
      iCamera.Project(&lines.xyz[s], a);
      iCamera.Project(&lines.xyz[s + 3], b);
      const float longest = std::max(std::fabs(b[0] - a[0]), std::fabs(b[1] - a[1]));
      // Bounds the work per segment: at 1600 x 1200 anything longer than 11200 pixels is skipped
      // whole, not clipped, as are ends that are not finite.
      if (!std::isfinite(longest) || longest > 4.0f * static_cast<float>(_image.width + _image.height)) continue;
      // At least one step, so that a segment seen end-on does not divide by zero. A length of 2.3
      // gives 3 steps and 4 plotted positions.
      const int steps = std::max(1, static_cast<int>(std::ceil(longest)));
      for (int i = 0; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        PlotLinePixel(static_cast<int>(std::floor(a[0] + f * (b[0] - a[0]))),
                      static_cast<int>(std::floor(a[1] + f * (b[1] - a[1]))), a[2] + f * (b[2] - a[2]), tolerance,
                      lines.rgb);
      }
    }
  }
}

// Paints a 3 x 3 square around the position, testing each pixel on its own. The depth buffer is
// left unchanged, so where lines cross, the one drawn later shows.
void MoxRasterizer::PlotLinePixel(int iX, int iY, float iDepth, float iTolerance, const uint8_t iRgb[3]) {
  const int half = kLineWidth / 2;
  for (int y = iY - half; y <= iY + half; ++y) {
    if (y < 0 || y >= _image.height) continue;
    for (int x = iX - half; x <= iX + half; ++x) {
      if (x < 0 || x >= _image.width) continue;
      const size_t pixel = static_cast<size_t>(y) * _image.width + x;
      if (iDepth > _depth[pixel] + iTolerance) continue;
      for (int c = 0; c < 3; ++c) _image.rgb[3 * pixel + c] = iRgb[c];
    }
  }
}
