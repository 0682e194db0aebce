#pragma once

#include <QLoggingCategory>
#include <QString>

#include "standin/standin_server.h"

namespace bench_support {

// A quiet stand-in's settings over `data`, on free loopback ports, for a bench that runs it in
// its own process; its info lines are muted so they do not weigh on the measure.
inline standin::StandinConfig in_process_config(const QString& data)
{
    QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
    standin::StandinConfig c = standin::StandinConfig::defaults();
    c.game_port = 0;
    c.auth_port = 0;
    c.data_dir = data;
    c.quiet = true;
    return c;
}

}  // namespace bench_support
