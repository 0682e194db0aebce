#pragma once

#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// Every picture the generator makes, from all painters.
class ArtCatalog {
public:
    static std::vector<ArtJob> jobs();
    static std::vector<DataJob> data();
};

}  // namespace artgen
