#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace bench_support {

// Reads the `--name value` pairs after the program's name, handing each to `take`, which
// returns false for a name it does not know or a value it cannot read. False when one was
// refused or the last name has no value.
inline bool read_options(const QStringList& args,
                         const std::function<bool(const QString& name, const QString& value)>& take)
{
    for (int i = 1; i < args.size(); i += 2)
        if (i + 1 >= args.size() || !take(args[i], args[i + 1])) return false;
    return true;
}

// `value` as a whole number into `into`; false when it is not one.
inline bool whole(const QString& value, int& into)
{
    bool ok = false;
    into = value.toInt(&ok);
    return ok;
}

}  // namespace bench_support
