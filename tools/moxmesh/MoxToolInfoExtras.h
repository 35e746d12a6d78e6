#pragma once
// Further lines of `info` that come from the operators (holes, self-
// intersections, ...). Each operator's subcommand file registers its part,
// so `info` grows without being edited.

class MoxCldPolygon;
class MoxToolArgs;
class MoxToolReport;

typedef void (*MoxToolInfoExtra)(MoxCldPolygon* iMesh, const MoxToolArgs& iArgs, MoxToolReport& ioReport);

bool MoxToolRegisterInfoExtra(int iOrder, MoxToolInfoExtra iExtra);
// Runs every registered extra, in ascending order.
void MoxToolAddInfoExtras(MoxCldPolygon* iMesh, const MoxToolArgs& iArgs, MoxToolReport& ioReport);

#define MOX_TOOL_INFO_EXTRA(ident, order, function) \
  static const bool gMoxToolInfoExtra_##ident = MoxToolRegisterInfoExtra(order, function)
