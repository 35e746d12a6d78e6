#pragma once
// Runs operator work without the GIL, so that threads may process distinct
// meshes at once. The only state the library writes at run time is the
// comparison hook of curve-list sorts: work that sorts curve lists passes
// iSortsCurveLists and is serialised by one lock.

#include <mutex>
#include <utility>

#include <pybind11/pybind11.h>

std::mutex& MoxPyCurveSortLock();

template <class Work>
auto MoxPyRunWithoutGil(bool iSortsCurveLists, Work&& iWork) -> decltype(iWork()) {
  pybind11::gil_scoped_release release;
  if (!iSortsCurveLists) return iWork();
  std::lock_guard<std::mutex> lock(MoxPyCurveSortLock());
  return iWork();
}
