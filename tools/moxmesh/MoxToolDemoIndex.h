#pragma once
// The demo's index.html: one page with every step's result as a view (the
// meshes beside the input, the curves on it) and as a picture.

#include <string>
#include <vector>

// Writes <folder>/<step>.png for each step whose result file
// <folder>/<step>.ply exists, <folder>/input.png, and <folder>/index.html
// showing them; steps that wrote nothing are left out. False after printing
// the error.
bool MoxToolWriteDemoIndex(const std::string& iFolder, const std::string& iInput,
                           const std::vector<std::string>& iSteps);
