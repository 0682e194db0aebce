#pragma once

namespace premium {
class CrownsDoors;
}

namespace hub {

class MainHub;

// The hub's crowns doors: made on first use as the hub's child and found there afterwards.
premium::CrownsDoors& crowns_doors(MainHub& hub);

}  // namespace hub
