#include "account/session_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "platform/atomic_write.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace account {

namespace {

constexpr QFileDevice::Permissions OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The settings format writes a value as one JSON value.
QByteArray json_text(const QString& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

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
    const QString file = path();
    if (file.isEmpty()) return false;
    // The atomic writer truncates "<file>.tmp" and renames it over the file; making that file
    // owner-only before a byte goes in keeps the token private from the first moment.
    const QString tmp = file + QStringLiteral(".tmp");
    {
        QFile pre(tmp);
        if (!pre.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        if (!pre.setPermissions(OWNER_ONLY)) {
            pre.close();
            QFile::remove(tmp);
            return false;
        }
    }
    const QByteArray bytes =
        "[" + _section.toUtf8() + "]\n" + _key.toUtf8() + "=" + json_text(value) + "\n";
    if (!platform::write_atomically(file, bytes)) return false;
    QFile::setPermissions(file, OWNER_ONLY);
    return true;
}

}  // namespace account
