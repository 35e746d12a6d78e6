/*
 * Draws a lit triangle mesh into memory with Mesa's fixed-function OpenGL and times it. The
 * context is made current first, because the GL calls act on it; view, light and material are then
 * set once, outside the timing. Each run rebuilds the normals, clears, draws and waits, and the
 * fastest time is returned. Covered pixels are counted in the last run's picture.
 */
#include "MoxRenderOSMesaPeer.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxRenderScene.h"
#include "MoxTimer.h"

namespace {
// Adds each triangle's cross product to its three corners without normalising, so a large triangle
// weighs more; GL_NORMALIZE brings the sums to unit length when drawing.
std::vector<float> Normals(const MoxRenderScene& iScene) {
  std::vector<float> normals(iScene.xyz.size(), 0.0f);
  for (size_t t = 0; t < iScene.corners.size(); t += 3) {
    const float* a = &iScene.xyz[3 * iScene.corners[t]];
    const float* b = &iScene.xyz[3 * iScene.corners[t + 1]];
    const float* c = &iScene.xyz[3 * iScene.corners[t + 2]];
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    for (int k = 0; k < 3; ++k)
      for (int d = 0; d < 3; ++d) normals[3 * iScene.corners[t + k] + d] += n[d];
  }
  return normals;
}

// The iso view of the tool (from (1, 1, 1), y up), framed as the tool frames
// it: the projected extent fills 90% of the picture.
void SetUpView(const MoxRenderScene& iScene, int iWidth, int iHeight) {
  const double degrees = 3.14159265358979 / 180.0, ax = 35.26439 * degrees, ay = -45.0 * degrees;
  double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
  for (size_t i = 0; i < iScene.xyz.size(); i += 3) {
    const double x = iScene.xyz[i], y = iScene.xyz[i + 1], z = iScene.xyz[i + 2];
    // The same two rotations as the glRotatef calls below, done by hand because the projection
    // needs the extent in eye space.
    const double x1 = std::cos(ay) * x + std::sin(ay) * z, z1 = -std::sin(ay) * x + std::cos(ay) * z;
    const double q[3] = {x1, std::cos(ax) * y - std::sin(ax) * z1, std::sin(ax) * y + std::cos(ax) * z1};
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], q[c]);
      high[c] = std::max(high[c], q[c]);
    }
  }
  // Pixels per unit, from the tighter direction: an extent of 2 by 1 in 1600 x 1200 gives min(720,
  // 1080) = 720, so the view is 2.22 wide and the mesh fills 90% of it.
  const double scale = std::min(0.9 * iWidth / (high[0] - low[0]), 0.9 * iHeight / (high[1] - low[1]));
  const double halfWidth = 0.5 * iWidth / scale, halfHeight = 0.5 * iHeight / scale;
  const double cx = 0.5 * (low[0] + high[0]), cy = 0.5 * (low[1] + high[1]);
  glViewport(0, 0, iWidth, iHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The eye looks down -z, so the largest z is nearest; one unit of margin keeps the end points
  // from being clipped.
  glOrtho(cx - halfWidth, cx + halfWidth, cy - halfHeight, cy + halfHeight, -high[2] - 1, -low[2] + 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat eye[4] = {0, 0, 1, 0}, grey[4] = {0.78f, 0.78f, 0.8f, 1}, ambient[4] = {0.25f, 0.25f, 0.25f, 1};
  // GL transforms the light by the current modelview matrix, still the identity here; set after
  // the rotations, the light would turn with the mesh.
  glLightfv(GL_LIGHT0, GL_POSITION, eye);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glRotatef(35.26439f, 1, 0, 0);
  glRotatef(-45.0f, 0, 1, 0);
}
}  // namespace

double MoxOSMesaDrawMilliseconds(const MoxRenderScene& iScene, int iWidth, int iHeight, int iRuns, std::string& oWhat,
                                 long& oCovered) {
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
  if (!context) return -1.0;
  std::vector<unsigned char> pixels(4 * static_cast<size_t>(iWidth) * iHeight);
  if (!OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, iWidth, iHeight)) {
    OSMesaDestroyContext(context);
    return -1.0;
  }
  oWhat = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  SetUpView(iScene, iWidth, iHeight);
  double best = 1e300;
  for (int r = 0; r < iRuns; ++r) {
    MoxTimer timer;
    timer.Start();
    const std::vector<float> normals = Normals(iScene);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, iScene.xyz.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(iScene.corners.size()), GL_UNSIGNED_INT, iScene.corners.data());
    // GL may return before the drawing is done; without this wait the timer could stop early.
    glFinish();
    timer.Stop();
    best = std::min(best, timer.GetElapsed());
  }
  oCovered = 0;
  for (size_t p = 0; p < pixels.size(); p += 4) oCovered += pixels[p] != 255 || pixels[p + 1] != 255 || pixels[p + 2] != 255;
  OSMesaDestroyContext(context);
  return best;
}
