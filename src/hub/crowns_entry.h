#pragma once

namespace premium {
class CrownsDoors;
}

namespace hub {

class ProfileHost;

// The hub's crowns doors: made on first use as the hub's child and found there afterwards.
premium::CrownsDoors& crowns_doors(ProfileHost& hub);

}  // namespace hub
