/*
 * Gives the rules_kit list a name inside the marcha namespace.
 */
#pragma once

#include <cstddef>

#include "rules_kit/fixed_list.h"

namespace marcha {

template <class T, std::size_t CAPACITY>
using FixedList = rules_kit::FixedList<T, CAPACITY>;

}  // namespace marcha
