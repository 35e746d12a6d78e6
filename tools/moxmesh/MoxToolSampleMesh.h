#pragma once
// The demo's own scan-like sample: a noisy, wavy sheet with round holes, a
// non-manifold spot (a flap on an inner edge), a duplicate point and an
// isolated vertex — the defects real scans carry.

class MoxCldPolygon;

// A new mesh with one reference; deterministic for a given size.
MoxCldPolygon* MoxToolBuildSampleMesh(int iGridSize = 120);
