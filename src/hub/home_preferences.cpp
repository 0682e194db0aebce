/*
 * Turns the home preferences into sectioned key=value text and back. Loading starts from a
 * default-constructed struct and replaces a field only when the stored value has the expected
 * type, so one bad key costs only that key. Saving serializes the whole struct and swaps the file
 * in one step. Section and key names are spelled out separately in load and serialize, so a key
 * renamed on one side alone falls back to its default at the next load.
 */
#include "hub/home_preferences.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringList>

#include "platform/ini_settings.h"

namespace hub {

namespace {

// Values are written as JSON values, like every other settings file of the program.
QByteArray text_value(const QString& s)
{
    // JSON text is built here as a one-element array, then its brackets are cut: Ana gives
    // ["Ana"], 7 bytes, and the middle 5 are "Ana" with its quotes. Escaping keeps a quote or line
    // break in a name from ending the value or its line.
    QByteArray json = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2);
}

QByteArray number_value(double v)
{
    // Ten significant digits without trailing zeros: 0.65 stays 0.65, but 1.0 becomes 1, which is
    // why load accepts whole numbers for levels too.
    return QByteArray::number(v, 'g', 10);
}

QByteArray flag_value(bool v)
{
    return v ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

}  // namespace

HomePreferences HomePreferences::load(const QString& path,
                                      const std::function<bool(const QString&)>& avatar_known)
{
    HomePreferences p;
    QFile probe(path);
    if (!probe.exists() || !probe.open(QIODevice::ReadOnly)) return p;
    probe.close();
    const platform::IniSettings f(path);
    const auto text = [&](const char* section, const char* key, const QString& fallback) {
        const QVariant v = f.value(QString::fromLatin1(section), QString::fromLatin1(key));
        return v.typeId() == QMetaType::QString ? v.toString() : fallback;
    };
    const auto flag = [&](const char* section, const char* key, bool fallback) {
        const QVariant v = f.value(QString::fromLatin1(section), QString::fromLatin1(key));
        return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
    };
    // The type is checked as well as the conversion, because a quoted "0.5" would also convert to
    // a double. An accepted 1.7 becomes 1.0; a rejected value gives the fallback unclamped.
    const auto level = [&](const char* section, const char* key, double fallback) {
        const QVariant v = f.value(QString::fromLatin1(section), QString::fromLatin1(key));
        bool ok = false;
        const double d = v.toDouble(&ok);
        return (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) && ok
                   ? qBound(0.0, d, 1.0)
                   : fallback;
    };
    p.name = text("profile", "name", p.name).left(NAME_LIMIT);
    const QString avatar = text("profile", "avatar", p.avatar);
    // The callback is tested first because calling an empty std::function throws.
    p.avatar = avatar_known && avatar_known(avatar) ? avatar : QStringLiteral("warrior");
    p.badge = text("profile", "badge", p.badge);
    p.title = text("profile", "title", p.title);
    p.frame = text("profile", "frame", p.frame);
    p.volume = level("audio", "volume", p.volume);
    p.music_volume = level("audio", "music_volume", p.music_volume);
    p.muted = flag("audio", "muted", p.muted);
    p.music_muted = flag("audio", "music_muted", p.music_muted);
    p.effects_muted = flag("audio", "effects_muted", p.effects_muted);
    p.premove = flag("game", "premove", p.premove);
    p.lab_coords = flag("lab", "coordinates", p.lab_coords);
    p.board = text("board", "casas", p.board);
    p.pieces = text("board", "pecas", p.pieces);
    return p;
}

QByteArray HomePreferences::serialize() const
{
    // Sections in the order profile, audio, game, lab, board; keys in the fixed order of the
    // file (name, avatar, the audio keys, premove, badge, title, frame, coordinates, colours).
    QByteArray out;
    const auto line = [&](const char* key, const QByteArray& value) {
        out += key;
        out += '=';
        out += value;
        out += '\n';
    };
    out += "[profile]\n";
    line("name", text_value(name));
    line("avatar", text_value(avatar));
    line("badge", text_value(badge));
    line("title", text_value(title));
    line("frame", text_value(frame));
    out += "\n[audio]\n";
    line("volume", number_value(volume));
    line("music_volume", number_value(music_volume));
    line("muted", flag_value(muted));
    line("music_muted", flag_value(music_muted));
    line("effects_muted", flag_value(effects_muted));
    out += "\n[game]\n";
    line("premove", flag_value(premove));
    out += "\n[lab]\n";
    line("coordinates", flag_value(lab_coords));
    out += "\n[board]\n";
    line("casas", text_value(board));
    line("pecas", text_value(pieces));
    return out;
}

bool HomePreferences::save(const QString& path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray bytes = serialize();
    // The order matters: commit replaces the old file only after every byte was accepted. After a
    // failed open or short write it is skipped, and QSaveFile discards its temporary file.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                    file.commit();
    if (!ok) {
        qWarning().noquote() << QStringLiteral("[home] preferências não salvas em %1: %2")
                                    .arg(path, file.errorString());
    }
    return ok;
}

}  // namespace hub
