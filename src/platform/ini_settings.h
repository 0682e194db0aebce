#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

// One settings file of sections and keys, loaded on construction and saved at once on every
// change (atomically, see write_atomically). The format is our own and plain:
//
//   [section]
//   key=<value>
//
// where <value> is written as a JSON value: strings quoted and escaped (so newlines, "=", "[",
// quotes and any non-ASCII text round-trip), numbers and true/false bare, lists and maps as
// JSON arrays and objects. Lines that do not parse are skipped. Section and key names are
// our own identifiers: a name holding a line break, "=", "[" or "]" (or an empty key) is
// refused by set_value.
//
// Typical use: IniSettings prefs = IniSettings::user_file("convite.cfg");
class IniSettings {
public:
    // An in-memory file that never saves (used when a user file name is refused).
    IniSettings() = default;
    explicit IniSettings(QString path);

    // A file of that plain name in the per-user data folder.
    static IniSettings user_file(const QString& name);

    QString path() const { return _path; }

    // True if the last save reached the disk (or nothing has been saved yet).
    bool last_save_ok() const { return _last_save_ok; }

    // Stored type: QString, bool, qlonglong, double, QVariantList or QVariantMap.
    QVariant value(const QString& section, const QString& key, const QVariant& fallback = {}) const;
    QString string_value(const QString& section, const QString& key,
                         const QString& fallback = {}) const;
    int int_value(const QString& section, const QString& key, int fallback = 0) const;
    bool bool_value(const QString& section, const QString& key, bool fallback = false) const;
    double double_value(const QString& section, const QString& key, double fallback = 0.0) const;

    bool has(const QString& section, const QString& key) const;
    bool has_section(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Each change saves the file at once. False when the name or value is refused, when there
    // was nothing to remove, or when the save failed (the change then stays in memory).
    bool set_value(const QString& section, const QString& key, const QVariant& value);
    bool remove_key(const QString& section, const QString& key);
    bool remove_section(const QString& section);

    // Reads the file again from disk (another writer may have changed it).
    void reload();

    static bool is_valid_name(const QString& name);

    // Replaces the file at `path` with one section of string keys, readable and writable by its
    // owner only from the first byte on (for tokens). False when a name is refused or the file
    // did not reach disk.
    static bool write_private(const QString& path, const QString& section,
                              const QList<QPair<QString, QString>>& entries);

private:
    using Entries = QList<QPair<QString, QVariant>>;
    struct Section {
        QString name;
        Entries entries;
    };

    void _load();
    bool _save();
    QByteArray _serialise() const;
    const Section* _find(const QString& section) const;
    Section* _find(const QString& section);

    QString _path;
    QList<Section> _sections;  // file order, kept for stable, readable files
    bool _last_save_ok = true;
};

}  // namespace platform
