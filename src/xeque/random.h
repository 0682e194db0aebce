#pragma once

#include "rules_kit/random.h"

namespace xeque {

using Random = rules_kit::Random;

}  // namespace xeque
