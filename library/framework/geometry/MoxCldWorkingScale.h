#pragma once
// The working scale of a mesh: the power of two that brings its bounding-box
// diagonal, when below 512, into [512, 1024); 1 otherwise (and for an empty
// or degenerate box).
//
// The absolute thresholds of the contraction (shortest admissible edge
// 0.001, cost ties within 1e-5, the 0.001 refusal penalty) are in the
// library's unit, the millimetre. A scan in metres or normalised to a unit
// box would have every edge under them: operators that contract edges work
// at this scale, either scaling the points (exact, since it is a power of
// two, and undone at the end) or dividing their thresholds by it, which
// decides exactly as scaling would. O(1) once the box is known.

class MoxCldPolygon;

double MoxCldWorkingScale(MoxCldPolygon* iMesh);
