#pragma once

#include "artgen/art_job.h"

#include <vector>

namespace artgen {

// Every picture the generator makes, from all painters.
class ArtCatalog {
public:
    static std::vector<ArtJob> jobs();
    static std::vector<DataJob> data();
};

}  // namespace artgen
