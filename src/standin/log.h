#pragma once

#include <QLoggingCategory>

// One line per request or message type; never a token, password or e-mail body.
// "--quiet" turns the info lines off through the category's filter.
Q_DECLARE_LOGGING_CATEGORY(standin_log)
