#pragma once

#include "rules_kit/random.h"

namespace marcha {

using Random = rules_kit::Random;

}  // namespace marcha
