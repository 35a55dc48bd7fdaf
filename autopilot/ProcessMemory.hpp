#pragma once

namespace autopilot {

/// This process's memory, in MiB: what the system holds for it and what its heap has handed out.
class ProcessMemory {
public:
    /// AddressSanitizer keeps freed blocks aside (its quarantine, 256 MiB by default) to catch late
    /// uses, so in its build the resident memory grows with what was freed, not only with what is held.
    static const bool residentHoldsFreedBlocks;

    /// Pages held in memory now (/proc/self/statm); throws when it cannot be read.
    static double residentMiB();
    /// The most held since the process started, as the system marks it.
    static double peakResidentMiB();
    /// Heap blocks handed out and not yet freed.
    static double heapInUseMiB();
};

}  // namespace autopilot
