#pragma once

#include <QString>

namespace account {

// One secret kept in a settings file of the per-user data folder: a single section with a
// single key (account_session.cfg holds the refresh token, guest_session.cfg the guest token).
// Each write replaces the whole file and creates it readable and writable by its owner only,
// so no other user of the machine can read the token. The value is never logged.
class SessionFile {
public:
    SessionFile(QString file_name, QString section, QString key);

    // The stored value, empty when the file or the key is missing.
    QString read() const;
    // Replaces the file with the one key (also when `value` is empty). False when the file
    // could not be written.
    bool write(const QString& value) const;

    // Absolute path in the data folder, empty when it has none.
    QString path() const;

private:
    QString _file_name;
    QString _section;
    QString _key;
};

}  // namespace account
