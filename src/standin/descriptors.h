#pragma once

namespace standin {

// The process's file descriptors: how many it may hold, and the room for them in the kernel's
// table.
class Descriptors {
public:
    // Raises the soft limit to the hard one where allowed; the limit in force after that.
    static int raise_limit();

    // Grows the process's descriptor table to hold `count` descriptors now. A table that grows
    // later, under a burst of connections, stalls every thread of the process that opens or
    // accepts a descriptor for a whole RCU grace period (10 to 30 ms on a busy machine) at
    // each doubling. The table never shrinks; it costs 8 bytes a slot.
    static void reserve(int count);
};

}  // namespace standin
