/*
 * Keeps a settings file in memory as ordered sections of key and value pairs, with each value
 * written as JSON text. Loading parses the file line by line and drops lines it cannot read. A
 * setter checks the names, encodes the value and decodes it again, changes the list and then
 * rewrites the whole file through the atomic writer. The typed getters go through value() and
 * return the fallback when the stored type does not fit. A save writes only what is in memory, so
 * comments in the file are not carried over.
 */
#include "platform/ini_settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QtGlobal>
#include <cmath>
#include <optional>

#include "platform/atomic_write.h"
#include "platform/data_dir.h"

namespace platform {

namespace {

// Values are single JSON values. QJsonDocument only takes arrays and objects at the top, so
// each value travels inside a one-element array.
std::optional<QByteArray> encode(const QVariant& value)
{
    // nullopt means the value has no form in the file; set_value then refuses it and leaves memory
    // unchanged.
    if (!value.isValid() || value.isNull()) return std::nullopt;
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = value.toDouble();
        // JSON has no number for NaN or infinity.
        if (!std::isfinite(d)) return std::nullopt;
        // Keep a whole double a double on reading ("2.0", not "2").
        if (d == std::floor(d) && std::fabs(d) < 1e15) return QByteArray::number(d, 'f', 1);
    }
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isNull() || json.isUndefined()) return std::nullopt;
    QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    // Strips the wrapper's brackets: ["abc"] is 7 characters, and the middle 5 are "abc" with its
    // quotes. JSON escapes line breaks inside strings, so the text stays on one line, which the
    // loader relies on.
    return text.mid(1, text.size() - 2);
}

std::optional<QVariant> decode(const QByteArray& text)
{
    if (text.isEmpty()) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    const QJsonArray array = doc.array();
    // Text such as 1,2 would parse as two elements inside the added brackets, so the size is
    // checked. A null is refused because readers could not tell it from a missing key.
    if (array.size() != 1 || array.at(0).isNull()) return std::nullopt;
    const QVariant value = array.at(0).toVariant();
    // The parser turns a whole "2.0" into an integer; a bare number written with a point or
    // an exponent was a double.
    const char first = text.at(0);
    // So 2.0 and 1e3 come back as the doubles 2.0 and 1000.0, while a plain 2 stays an integer.
    if (value.typeId() == QMetaType::LongLong && first != '"' && first != '[' && first != '{' &&
        (text.contains('.') || text.contains('e') || text.contains('E')))
        return QVariant(value.toDouble());
    return value;
}

// Expects a trimmed line. "[]" also counts as a header; its empty name then fails the name check
// in _load.
bool is_section_line(const QByteArray& line)
{
    return line.size() >= 2 && line.startsWith('[') && line.endsWith(']');
}

}  // namespace

IniSettings::IniSettings(QString path) : _path(std::move(path))
{
    _load();
}

IniSettings IniSettings::user_file(const QString& name)
{
    const QString path = DataDir::file(name);
    if (path.isEmpty()) {
        qWarning("[config] nome de arquivo recusado: %s", qUtf8Printable(name));
        return IniSettings();
    }
    return IniSettings(path);
}

// A name must read back exactly as it was written. The loader trims lines, splits at the first
// '=', and gives leading ';', '#' and brackets a meaning of their own, so names that would clash
// with this are refused.
bool IniSettings::is_valid_name(const QString& name)
{
    if (name.isEmpty() || name != name.trimmed()) return false;
    if (name.startsWith(QLatin1Char(';')) || name.startsWith(QLatin1Char('#'))) return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
            c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

void IniSettings::reload()
{
    _load();
}

void IniSettings::_load()
{
    // Cleared before the file is opened, so reloading a missing or unreadable file leaves no
    // settings rather than the old ones.
    _sections.clear();
    if (_path.isEmpty()) return;
    QFile file(_path);
    if (!file.open(QIODevice::ReadOnly)) return;

    QString current;  // keys before any header belong to the nameless section
    bool skipping = false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);  // a BOM from a hand edit
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray& raw : lines) {
        // Trimming also removes a trailing carriage return, so files with Windows line ends read
        // the same.
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        // Tested before the search for '=', so "[a=b]" is taken as a header, and its name is then
        // refused.
        if (is_section_line(line)) {
            const QString name = QString::fromUtf8(line.mid(1, line.size() - 2));
            // A broken header drops the keys under it rather than filing them elsewhere.
            skipping = !is_valid_name(name);
            current = name;
            continue;
        }
        if (skipping) continue;
        const qsizetype eq = line.indexOf('=');
        // 0 means an empty key and -1 no '=' at all. Only the first '=' splits the line, so a
        // value may hold more of them.
        if (eq <= 0) continue;
        const QString key = QString::fromUtf8(line.left(eq).trimmed());
        if (!is_valid_name(key)) continue;
        const std::optional<QVariant> value = decode(line.mid(eq + 1).trimmed());
        if (!value) continue;

        // A section is created only when a valid key arrives, so a header with nothing under it
        // leaves no entry. A header repeated further down adds to the section already there.
        Section* section = _find(current);
        if (!section) {
            _sections.append(Section{current, {}});
            section = &_sections.last();
        }
        bool replaced = false;
        for (auto& entry : section->entries) {
            if (entry.first == key) {
                entry.second = *value;  // a repeated key: the last one wins
                replaced = true;
                break;
            }
        }
        if (!replaced) section->entries.append({key, *value});
    }
}

QByteArray IniSettings::_serialise() const
{
    QByteArray out;
    // The nameless section has no header, so it must come first.
    QList<const Section*> order;
    for (const Section& s : _sections)
        if (s.name.isEmpty())
            order.prepend(&s);
        else
            order.append(&s);
    for (const Section* s : order) {
        if (!out.isEmpty()) out += '\n';
        if (!s->name.isEmpty()) out += '[' + s->name.toUtf8() + "]\n";
        for (const auto& [key, value] : s->entries) {
            // A value that cannot be encoded is written as an empty string, so its key still stays
            // in the file.
            out += key.toUtf8() + '=' + encode(value).value_or(QByteArrayLiteral("\"\"")) + '\n';
        }
    }
    return out;
}

bool IniSettings::_save()
{
    // Without a path the settings live only in memory, and that counts as a successful save.
    if (_path.isEmpty()) return _last_save_ok = true;
    _last_save_ok = write_atomically(_path, _serialise());
    if (!_last_save_ok) qWarning("[config] falha ao salvar %s", qUtf8Printable(_path));
    return _last_save_ok;
}

// Replaces the whole file with a single section built in a local object. Names are all checked
// before the disk is touched, so a bad key leaves the old file as it was.
bool IniSettings::write_private(const QString& path, const QString& section,
                                const QList<QPair<QString, QString>>& entries)
{
    if (path.isEmpty() || (!section.isEmpty() && !is_valid_name(section))) return false;
    IniSettings file;
    file._sections.append(Section{section, {}});
    for (const auto& [key, value] : entries) {
        if (!is_valid_name(key)) return false;
        file._sections.last().entries.append({key, value});
    }
    // The atomic writer fills "<path>.tmp" and renames it over the file: that file is made
    // owner-only before a byte goes in, so the secret is never readable by others.
    constexpr QFileDevice::Permissions owner_only = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    {
        // The inner scope closes this file before write_atomically opens the same name again. That
        // second open truncates the existing file, which keeps its permissions.
        QFile pre(path + QStringLiteral(".tmp"));
        if (!pre.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        if (!pre.setPermissions(owner_only)) {
            pre.close();
            pre.remove();
            return false;
        }
    }
    if (!write_atomically(path, file._serialise())) return false;
    QFile::setPermissions(path, owner_only);
    return true;
}

const IniSettings::Section* IniSettings::_find(const QString& section) const
{
    for (const Section& s : _sections)
        if (s.name == section) return &s;
    return nullptr;
}

// The pointer leads into _sections, so adding or removing a section can invalidate it; callers
// take a new one after an append.
IniSettings::Section* IniSettings::_find(const QString& section)
{
    for (Section& s : _sections)
        if (s.name == section) return &s;
    return nullptr;
}

QVariant IniSettings::value(const QString& section, const QString& key,
                            const QVariant& fallback) const
{
    if (const Section* s = _find(section)) {
        for (const auto& entry : s->entries)
            if (entry.first == key) return entry.second;
    }
    return fallback;
}

QString IniSettings::string_value(const QString& section, const QString& key,
                                  const QString& fallback) const
{
    const QVariant v = value(section, key);
    // Lists, maps and the invalid variant of a missing key end in the fallback.
    switch (v.typeId()) {
        case QMetaType::QString:
        case QMetaType::Bool:
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            return v.toString();
        default:
            return fallback;
    }
}

int IniSettings::int_value(const QString& section, const QString& key, int fallback) const
{
    const QVariant v = value(section, key);
    // Doubles are rounded, with halves going away from zero: 2.5 gives 3 and -2.5 gives -3. The
    // range is checked first because the result must fit an int.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d >= double(INT_MIN) && d <= double(INT_MAX)) return int(std::lround(d));
        return fallback;
    }
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // A bool would convert to 0 or 1 without an error, so it is refused by type. Text such as "12"
    // is accepted, while 3000000000 exceeds INT_MAX and gives the fallback.
    if (!ok || n < INT_MIN || n > INT_MAX || v.typeId() == QMetaType::Bool) return fallback;
    return int(n);
}

bool IniSettings::bool_value(const QString& section, const QString& key, bool fallback) const
{
    const QVariant v = value(section, key);
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool();
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
            // Any number other than zero counts as true, 0.5 included.
            return v.toDouble() != 0.0;
        case QMetaType::QString: {
            // Text is matched without regard to case or outer spaces, so " TRUE " is true; words
            // outside these two pairs give the fallback.
            const QString s = v.toString().trimmed().toLower();
            if (s == QLatin1String("true") || s == QLatin1String("1")) return true;
            if (s == QLatin1String("false") || s == QLatin1String("0")) return false;
            return fallback;
        }
        default:
            return fallback;
    }
}

double IniSettings::double_value(const QString& section, const QString& key, double fallback) const
{
    const QVariant v = value(section, key);
    // Refused by type, as in int_value, because it would convert to 0.0 or 1.0. Numeric text such
    // as "0.5" still converts.
    if (v.typeId() == QMetaType::Bool) return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

bool IniSettings::has(const QString& section, const QString& key) const
{
    // A miss returns an invalid variant, and neither loading nor set_value stores one, so validity
    // alone tells whether the key exists.
    return value(section, key).isValid();
}

bool IniSettings::has_section(const QString& section) const
{
    return _find(section) != nullptr;
}

QStringList IniSettings::sections() const
{
    QStringList out;
    // Follows the order in memory; the nameless section appears as an empty string.
    for (const Section& s : _sections) out.append(s.name);
    return out;
}

QStringList IniSettings::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = _find(section))
        for (const auto& entry : s->entries) out.append(entry.first);
    return out;
}

bool IniSettings::set_value(const QString& section, const QString& key, const QVariant& value)
{
    // An empty section name is allowed and means the nameless section; an empty key is not.
    if ((!section.isEmpty() && !is_valid_name(section)) || !is_valid_name(key)) return false;
    const std::optional<QByteArray> text = encode(value);
    if (!text) return false;
    // Keep what a reader of the file would get, so memory and disk never disagree on a type.
    const std::optional<QVariant> stored = decode(*text);
    if (!stored) return false;

    Section* s = _find(section);
    if (!s) {
        _sections.append(Section{section, {}});
        s = &_sections.last();
    }
    for (auto& entry : s->entries) {
        if (entry.first == key) {
            entry.second = *stored;
            // The entry keeps its place, so the file's order does not change. The result reports
            // the disk write: when that fails, the new value still stays in memory.
            return _save();
        }
    }
    s->entries.append({key, *stored});
    return _save();
}

bool IniSettings::remove_key(const QString& section, const QString& key)
{
    Section* s = _find(section);
    if (!s) return false;
    for (qsizetype i = 0; i < s->entries.size(); ++i) {
        if (s->entries[i].first != key) continue;
        s->entries.removeAt(i);
        // The last key takes its section with it. remove_section does the saving, so the file is
        // written once, and s must not be used after the call.
        if (s->entries.isEmpty()) return remove_section(section);
        return _save();
    }
    return false;
}

bool IniSettings::remove_section(const QString& section)
{
    for (qsizetype i = 0; i < _sections.size(); ++i) {
        if (_sections[i].name != section) continue;
        _sections.removeAt(i);
        return _save();
    }
    // An unknown section returns false without writing the file.
    return false;
}

}  // namespace platform
