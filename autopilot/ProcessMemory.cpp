/*
 * Reads three figures for the running process from Linux and glibc: resident pages now, the
 * resident peak, and the bytes the heap has handed out. All are turned into MiB, and the two
 * system reads throw on failure instead of returning a number.
 */
#include "autopilot/ProcessMemory.hpp"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/AddressSanitizer.hpp"
#ifdef VELOSTRA_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace autopilot {

namespace {

constexpr double bytesPerMiB = 1024.0 * 1024.0;

}  // namespace

#ifdef VELOSTRA_ADDRESS_SANITIZER
const bool ProcessMemory::residentHoldsFreedBlocks = true;
#else
const bool ProcessMemory::residentHoldsFreedBlocks = false;
#endif

double ProcessMemory::residentMiB() {
    std::ifstream statm("/proc/self/statm");
    // The total comes first in the file and is read only to get to the resident count.
    long totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) throw std::runtime_error("cannot read /proc/self/statm");
    // The file counts pages, not bytes: 25600 pages of 4096 bytes are 100 MiB.
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / bytesPerMiB;
}

double ProcessMemory::peakResidentMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) throw std::runtime_error("cannot read getrusage");
    // Linux counts ru_maxrss in KiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ProcessMemory::heapInUseMiB() {
#ifdef VELOSTRA_ADDRESS_SANITIZER
    // AddressSanitizer puts its own allocator in place of malloc, so glibc's figures would not
    // cover these blocks.
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / bytesPerMiB;
#else
    // Small blocks from the arenas plus the large ones mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / bytesPerMiB;
#endif
}

}  // namespace autopilot
