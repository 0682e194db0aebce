/*
 * Defines the log category, with debug messages off by default.
 */
#include "standin/log.h"

Q_LOGGING_CATEGORY(standin_log, "standin", QtInfoMsg)
