/*
 * Takes invitation and creator codes from the page address, keeps them with their capture time in
 * small settings files, and builds and passes on the player's own invitation link. A code from the
 * page is normalised and validated before it is stored, and checked again when it is read back.
 * Page, clipboard, browser and clock are reached through the platform object, whose base versions
 * answer for the desktop. The object's own fields stay fixed after construction, so what one call
 * leaves for the next is in the files.
 */
#include "social/invite_link.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include "platform/data_dir.h"
#include "platform/ini_settings.h"
#include "ui_kit/link_opener.h"

namespace social {

namespace {

const QString CODE = QStringLiteral("code");
const QString AT = QStringLiteral("at");
// Each of these two names serves twice: as the section in the settings file and as the query key
// read from the page address. The first must also match the key that link() writes, or a shared
// link would not be recognised when it is opened.
const QString REFERRAL_SECTION = QStringLiteral("convite");
const QString CREATOR_SECTION = QStringLiteral("criador");
constexpr char MESSAGE[] =
    "Bora jogar xadrez comigo no VELDOR? Tem Ranqueada, XEQUE e Marcha Real, de graça no "
    "navegador. Entra pelo meu link: ";
constexpr char SITE_MESSAGE[] = "Bora jogar xadrez comigo no VELDOR? ";

// A code and its capture time, kept whole in a file written anew.
void write_anew(const QString& path, const QString& section, const QString& code, qint64 at)
{
    if (path.isEmpty()) return;
    // The outcome is not looked at: a code that cannot be kept is simply not kept.
    (void)QFile::remove(path);
    // Opened after the removal, so that nothing of the old file can be carried into the new one.
    platform::IniSettings file(path);
    (void)file.set_value(section, CODE, code);
    (void)file.set_value(section, AT, at);
}

// The stored code while it is at most 30 days old, else "".
QString read_fresh(const QString& path, const QString& section, qint64 now)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    const platform::IniSettings file(path);
    const QVariant at = file.value(section, AT);
    if (!at.canConvert<qlonglong>()) return {};
    // The limit is inclusive: with 2592000 seconds allowed, a code taken at 1000000 is still
    // returned at 3592000 and refused one second later.
    if (now - at.toLongLong() > InviteLink::MAX_AGE_S) return {};
    return file.string_value(section, CODE);
}

}  // namespace

// --- the desktop platform ---

QString InviteLinkPlatform::page_query(const QString& /*key*/) const
{
    return {};
}

QString InviteLinkPlatform::page_address() const
{
    return {};
}

bool InviteLinkPlatform::share(const QString& /*title*/, const QString& /*text*/)
{
    return false;
}

void InviteLinkPlatform::set_clipboard(const QString& text)
{
    // Without a clipboard the text is dropped and the caller is not told.
    if (QClipboard* board = QGuiApplication::clipboard()) board->setText(text);
}

bool InviteLinkPlatform::open(const QUrl& url)
{
    return ui_kit::LinkOpener::open(url);
}

qint64 InviteLinkPlatform::now_s() const
{
    return QDateTime::currentSecsSinceEpoch();
}

// --- settings ---

InviteLink::Settings InviteLink::Settings::current()
{
    Settings s;
    platform::IniSettings side;
    const QString exe_dir = QCoreApplication::applicationDirPath();
    if (!exe_dir.isEmpty()) {
        const QString path = QDir(exe_dir).filePath(QStringLiteral("online.cfg"));
        if (QFileInfo::exists(path)) side = platform::IniSettings(path);
    }
    // An environment variable that is set wins even when it is blank: the lambda returns without
    // looking at the file, so the default stays. A blank value in the file also leaves the
    // default.
    const auto take = [&side](const char* env, const char* key, QString& into) {
        if (qEnvironmentVariableIsSet(env)) {
            const QString v = qEnvironmentVariable(env).trimmed();
            if (!v.isEmpty()) into = v;
            return;
        }
        const QString v =
            side.string_value(QStringLiteral("online"), QString::fromLatin1(key)).trimmed();
        if (!v.isEmpty()) into = v;
    };
    take("VELDOR_SITE_URL", "site", s.site);
    take("VELDOR_WHATSAPP_URL", "whatsapp", s.whatsapp);
    // link() appends its query straight to this address, so the slash is settled here once.
    // Settings filled in by hand do not pass through this step.
    if (!s.site.endsWith(QLatin1Char('/'))) s.site.append(QLatin1Char('/'));
    return s;
}

InviteLink::InviteLink(Settings settings, std::shared_ptr<InviteLinkPlatform> platform)
    : _settings(std::move(settings)), _platform(std::move(platform))
{
    // The other methods use the platform without a null check and rely on this replacement.
    if (!_platform) _platform = std::make_shared<InviteLinkPlatform>();
}

QString InviteLink::_path(const char* file) const
{
    const QString name = QString::fromLatin1(file);
    return _settings.folder.isEmpty() ? platform::DataDir::file(name)
                                      : QDir(_settings.folder).filePath(name);
}

// --- codes ---

bool InviteLink::valid_code(const QString& code)
{
    // Compiled once and shared by later calls. The pattern takes seven characters without I, O, 0
    // and 1: "ABCD234" passes, "ABCDE10" does not. Lower case fails too, so callers upper-case
    // first.
    static const QRegularExpression PATTERN(QString::fromLatin1(REFERRAL_PATTERN));
    return PATTERN.match(code).hasMatch();
}

QString InviteLink::creator_clean(const QString& raw)
{
    // For example " ab-c 12 " becomes "ABC12", while "a-b" keeps two characters and gives "".
    const QString upper = raw.trimmed().toUpper();
    QString kept;
    for (QChar c : upper) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) kept.append(c);
    }
    // A long code is refused, not cut.
    return kept.size() >= 3 && kept.size() <= 20 ? kept : QString();
}

QString InviteLink::capture() const
{
    if (!_settings.web) return {};
    // Normalised before the check, so a link typed in lower case still counts. An invalid or
    // absent code returns before the write and leaves an earlier stored code in place.
    const QString code = _platform->page_query(REFERRAL_SECTION).trimmed().toUpper();
    if (!valid_code(code)) return {};
    write_anew(_path(REFERRAL_FILE), REFERRAL_SECTION, code, _platform->now_s());
    return code;
}

QString InviteLink::stored_code() const
{
    const QString code = read_fresh(_path(REFERRAL_FILE), REFERRAL_SECTION, _platform->now_s());
    // The file can be changed from outside the program, so its content has to pass the same check
    // as a code from the page.
    return valid_code(code) ? code : QString();
}

void InviteLink::clear() const
{
    const QString path = _path(REFERRAL_FILE);
    if (!path.isEmpty()) (void)QFile::remove(path);
}

QString InviteLink::capture_creator() const
{
    if (!_settings.web) return {};
    const QString code = creator_clean(_platform->page_query(CREATOR_SECTION));
    if (code.isEmpty()) return {};
    write_anew(_path(CREATOR_FILE), CREATOR_SECTION, code, _platform->now_s());
    return code;
}

QString InviteLink::stored_creator() const
{
    // Cleaning a code that is already clean returns it unchanged, so the same function serves for
    // storing and for reading back.
    return creator_clean(read_fresh(_path(CREATOR_FILE), CREATOR_SECTION, _platform->now_s()));
}

void InviteLink::clear_creator() const
{
    const QString path = _path(CREATOR_FILE);
    if (!path.isEmpty()) (void)QFile::remove(path);
}

// --- the player's own link ---

QString InviteLink::base_url() const
{
    if (_settings.web) {
        const QString page = _platform->page_address();
        // A page with any other scheme falls back to the configured site, so the shared link does
        // not point at a local or plain http address.
        if (page.startsWith(QLatin1String("https://"))) return page;
    }
    return _settings.site;
}

QString InviteLink::link(const QString& code) const
{
    return base_url() + QStringLiteral("?convite=") + code;
}

QString InviteLink::message(const QString& code) const
{
    return QString::fromUtf8(MESSAGE) + link(code);
}

QString InviteLink::_whatsapp_with(const QString& text) const
{
    return _settings.whatsapp + QStringLiteral("?text=") +
           QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString InviteLink::whatsapp_url(const QString& code) const
{
    return _whatsapp_with(message(code));
}

QString InviteLink::whatsapp_site_url() const
{
    return _whatsapp_with(QString::fromUtf8(SITE_MESSAGE) + _settings.site);
}

bool InviteLink::open_whatsapp(const QString& code) const
{
    // The text is already percent-encoded, so the address is parsed strictly and not repaired by
    // guesswork.
    return _platform->open(QUrl(whatsapp_url(code), QUrl::StrictMode));
}

bool InviteLink::open_whatsapp_site() const
{
    return _platform->open(QUrl(whatsapp_site_url(), QUrl::StrictMode));
}

void InviteLink::copy(const QString& code) const
{
    _platform->set_clipboard(link(code));
}

void InviteLink::copy_text(const QString& text) const
{
    _platform->set_clipboard(text);
}

bool InviteLink::native_share(const QString& code) const
{
    if (!_settings.web) return false;
    return _platform->share(QString::fromLatin1(SHARE_TITLE), message(code));
}

account::AccountService::InviteLinks InviteLink::hooks() const
{
    // Each hook holds its own copy: the links hold no state, only their settings.
    const InviteLink self = *this;
    return {.capture = [self] { return self.capture(); },
            .capture_creator = [self] { return self.capture_creator(); },
            .stored_code = [self] { return self.stored_code(); },
            .stored_creator = [self] { return self.stored_creator(); },
            .clear = [self] { self.clear(); },
            .clear_creator = [self] { self.clear_creator(); }};
}

}  // namespace social
