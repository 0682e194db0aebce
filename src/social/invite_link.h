#pragma once

#include <QString>
#include <QUrl>
#include <memory>

#include "account/account_service.h"

namespace social {

// What the invitation links need of the platform. The desktop build reads no page address,
// has no share sheet, and takes the system clipboard and browser; a browser build (or a test)
// answers for the page.
class InviteLinkPlatform {
public:
    virtual ~InviteLinkPlatform() = default;
    // The value of `key` in the page address's query ("" outside a page, or when absent).
    virtual QString page_query(const QString& key) const;
    // The page's origin followed by its path, without the query ("" outside a page).
    virtual QString page_address() const;
    // Starts the page's share sheet; false when there is none.
    virtual bool share(const QString& title, const QString& text);
    virtual void set_clipboard(const QString& text);
    // Hands the address to the system browser; false when it was not opened.
    virtual bool open(const QUrl& url);
    // Unix seconds of the system clock.
    virtual qint64 now_s() const;
};

// The invitation and creator codes: taken from the page address, kept 30 days in two settings
// files of the data folder (convite.cfg and criador.cfg), handed to the account service, and
// the player's own invitation link and message passed on through WhatsApp, the share sheet or
// the clipboard. Holds no state of its own: every call reads or writes the files.
class InviteLink {
public:
    inline static constexpr qint64 MAX_AGE_S = 30 * 24 * 3600;
    inline static constexpr char REFERRAL_PATTERN[] = "^[A-HJ-NP-Z2-9]{7}$";
    inline static constexpr char REFERRAL_FILE[] = "convite.cfg";
    inline static constexpr char CREATOR_FILE[] = "criador.cfg";
    inline static constexpr char SHARE_TITLE[] = "VELDOR Rivoru";
    // Settings: the public address of the web game and WhatsApp's click-to-chat address.
    inline static constexpr char DEFAULT_SITE[] = "https://rivoru.veldor.com.br/";
    inline static constexpr char DEFAULT_WHATSAPP[] = "https://wa.me/";

    struct Settings {
        QString folder;  // where the two files live ("" for the per-user data folder)
        QString site = QString::fromLatin1(DEFAULT_SITE);
        QString whatsapp = QString::fromLatin1(DEFAULT_WHATSAPP);
        bool web = false;

        // This program's: VELDOR_SITE_URL when set, else the key "site" of section "online"
        // in the online.cfg beside the executable, else the default; likewise
        // VELDOR_WHATSAPP_URL and "whatsapp".
        static Settings current();
    };

    explicit InviteLink(Settings settings = Settings::current(),
                        std::shared_ptr<InviteLinkPlatform> platform = {});

    static bool valid_code(const QString& code);
    // Trimmed, upper-cased, only A-Z and 0-9 kept; "" unless 3 to 20 characters remain.
    static QString creator_clean(const QString& raw);

    // Web build only: a valid `convite` of the page address is stored anew; the code or "".
    QString capture() const;
    QString stored_code() const;
    void clear() const;
    // Web build only: a cleaned `criador` of the page address is stored anew; the code or "".
    QString capture_creator() const;
    QString stored_creator() const;
    void clear_creator() const;

    QString site() const { return _settings.site; }
    bool web() const { return _settings.web; }
    QString base_url() const;
    QString link(const QString& code) const;
    QString message(const QString& code) const;
    QString whatsapp_url(const QString& code) const;
    // WhatsApp's address with the text "Bora jogar xadrez comigo no VELDOR? " and the site.
    QString whatsapp_site_url() const;
    bool open_whatsapp(const QString& code) const;
    bool open_whatsapp_site() const;
    void copy(const QString& code) const;
    void copy_text(const QString& text) const;
    // Web build only: starts the page's share sheet with the message; false without one.
    bool native_share(const QString& code) const;

    // The account service's hooks, each calling the operation of the same name.
    account::AccountService::InviteLinks hooks() const;

private:
    QString _path(const char* file) const;
    QString _whatsapp_with(const QString& text) const;

    Settings _settings;
    std::shared_ptr<InviteLinkPlatform> _platform;
};

}  // namespace social
