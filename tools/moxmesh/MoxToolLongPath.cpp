/*
 * Runs a breadth-first search over the mesh's edges from the first live vertex, then follows the
 * predecessor links back from the last vertex reached.
 */
#include "MoxToolLongPath.h"

#include <deque>
#include <vector>

#include "MoxCldPolygon.h"

MoxRawCollint MoxToolLongPath(const MoxCldPolygon& iMesh, int iMaxVertices) {
  MoxRawCollint path;
  int from = 1;
  while (from <= iMesh.GetNbPoints(TRUE) && !iMesh.IsAVertex(from)) ++from;
  if (from > iMesh.GetNbPoints(TRUE)) return path;
  std::vector<int> previous(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  std::deque<int> queue{from};
  // Vertex numbers start at 1, so 0 means not reached yet; the start is its own predecessor, so no
  // ring queues it again.
  previous[from] = from;
  MoxRawCollint ring;
  int last = from;
  while (!queue.empty()) {
    last = queue.front();
    queue.pop_front();
    iMesh.GetVertexRings(last, 1, nullptr, ring);
    for (int i = 2; i <= ring.Size(); ++i)
      if (!previous[ring[i]]) previous[ring[i]] = last, queue.push_back(ring[i]);
  }
  std::vector<int> backwards;
  for (int v = last; v != from; v = previous[v]) backwards.push_back(v);
  backwards.push_back(from);
  // Links 9 to 5 to 1 are stored as 9, 5, 1 and come out as 1, 5, 9; a limit of 2 keeps 1, 5.
  for (auto it = backwards.rbegin(); it != backwards.rend(); ++it) {
    if (iMaxVertices > 0 && path.Size() == iMaxVertices) break;
    path.Append(*it);
  }
  return path;
}
