/*
 * Puts the exchange code's shared state back to its start, including export stacks, counts, mesh
 * writers, the write-failure limit and the filters.
 */
#include "exchange/exchange_state.h"

#include "exchange/exchange_commands.h"
#include "exchange/export_stack.h"
#include "exchange/mesh_writers.h"
#include "exchange/output_file.h"
#include "exchange/stl_writers.h"
#include "exchange/triangle_export_walk.h"

void ResetExchangeState() {
  ResetExportStacks();
  StlBinaryFacetCount = 0;
  CutGroupsInExport = {};
  ResetMeshWriters();
  OutputFile::FailWritesAfter(-1);
  ResetExchangeCommands();
}
