#pragma once
// The same picture drawn by Mesa's off-screen OpenGL (OSMesa, Debian
// libosmesa6-dev): fixed-function lighting with a light at the eye, smooth
// per-vertex normals computed the same way, the same orthographic frame.
// For the renderer benchmark only.

#include <string>

struct MoxRenderScene;

// Best of iRuns in milliseconds (normals, drawing and glFinish timed), -1
// when no context could be made; oWhat names Mesa's renderer and oCovered
// counts the pixels the mesh covers (to see that both draw the same).
double MoxOSMesaDrawMilliseconds(const MoxRenderScene& iScene, int iWidth, int iHeight, int iRuns, std::string& oWhat,
                                 long& oCovered);
