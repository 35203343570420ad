#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

// The process's resident memory in MB, as the kernel counts it.
inline double ResidentMegabytes() {
  long total = 0;
  long resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  const int read = std::fscanf(statm, "%ld %ld", &total, &resident);
  std::fclose(statm);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

// The heap memory handed out and not yet given back, in MB: what the program holds, whatever
// the allocator keeps resident besides.
inline double HeapMegabytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}
