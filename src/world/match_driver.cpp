/*
 * Defines the driver's constructor, which hands `parent` to QObject, and its destructor.
 */
#include "world/match_driver.h"

namespace world {

MatchDriver::MatchDriver(QObject* parent) : QObject(parent)
{
}

MatchDriver::~MatchDriver() = default;

}  // namespace world
