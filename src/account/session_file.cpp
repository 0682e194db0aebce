/*
 * Loads and stores one value under a fixed section and key, resolving the data folder path anew on
 * every call; the object keeps only the three names, so a read after a write goes back to the
 * file.
 */
#include "account/session_file.h"

#include <QFile>

#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace account {

SessionFile::SessionFile(QString file_name, QString section, QString key)
    : _file_name(std::move(file_name)), _section(std::move(section)), _key(std::move(key))
{
}

QString SessionFile::path() const
{
    return platform::DataDir::file(_file_name);
}

QString SessionFile::read() const
{
    const QString file = path();
    if (file.isEmpty() || !QFile::exists(file)) return {};
    return platform::IniSettings(file).string_value(_section, _key);
}

bool SessionFile::write(const QString& value) const
{
    return platform::IniSettings::write_private(path(), _section, {{_key, value}});
}

}  // namespace account
