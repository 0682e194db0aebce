#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>

#include "account/account_service.h"
#include "account/account_ui_widgets.h"
#include "platform/canvas_layer.h"
#include "ui_kit/web_text_field.h"

class QScrollArea;

namespace platform {
class FrameClock;
}
namespace ui_kit {
class MobileLayout;
}

namespace account {

class Field;
class SkinButton;
class SkinLink;
class Divider;

// What the overlay is given besides the service; every member may be null (desktop layout, a
// private clock, no browser text fields).
struct AccountUiContext {
    const ui_kit::MobileLayout* layout = nullptr;
    platform::FrameClock* clock = nullptr;
    // The browser text-field overlay's shared context.
    ui_kit::WebTextField::Context* text_fields = nullptr;
};

// The login and account overlay (node "AccountUI", depth 60): the one screen on which the
// player signs up or in, recovers or sets a password, chooses the player name, looks at the
// account and signs out, or plays as a guest. It never talks to the outside services itself:
// every action is an operation of the account service, and outcomes arrive only through the
// service's `changed` and `notice`.
//
// The panel is a 1122 x 1402 reference canvas scaled as a whole by one factor per layout
// pass; every control is placed in reference units and drawn at that scale.
class AccountUi : public platform::CanvasLayer {
    Q_OBJECT
    // Read by the screen tracker, which names the login pages without linking the screens.
    Q_PROPERTY(QString page READ page)

public:
    inline static constexpr char NODE_NAME[] = "AccountUI";
    inline static constexpr char ART_FULL[] = "account/art/login_art.png";
    inline static constexpr char ART_BLANK[] = "account/art/login_art_blank.png";
    // Low enough that the smallest desktop window, 640 x 400, shows the whole card.
    inline static constexpr double MIN_SCALE = 0.27;
    inline static constexpr double MIN_SCALE_PHONE = 0.5;
    inline static constexpr double STACK_TOP = 16.0;
    inline static constexpr double GAP = 18.0;
    inline static constexpr double GAP_TIGHT = 8.0;
    inline static constexpr double ROOM = 753.0;
    inline static constexpr int FIT_FRAMES = 2;
    inline static const QColor VEIL{0x06, 0x0b, 0x1c, int(255 * 0.78)};
    inline static const QColor MUTED{0xc9, 0xc2, 0xa8};
    inline static const QColor ERROR_COLOUR{0xff, 0x9d, 0x86};
    inline static const QColor OK_COLOUR{0xb9, 0xe3, 0xa6};
    inline static const QColor INFO_COLOUR{0xf0, 0xd9, 0xa0};
    inline static constexpr QStringView TERMS_TEXT =
        u"Para criar a conta, marque que leu e aceita os Termos de Uso e a Política de "
        u"Privacidade.";

    using Context = AccountUiContext;

    explicit AccountUi(QWidget* parent = nullptr);

    // Builds the overlay once and starts hidden.
    void setup(AccountService* service, Context context = Context());

    // Called with "termos" to show the terms of use and privacy texts; unset does nothing.
    std::function<void(const QString&)> open_legal;
    // The usage tracker's login record and page pixel, for the guest choice.
    AccountService::Tracker tracker;

    void open(const QString& target = QString(), const QString& info = QString(),
              bool for_ranked = false);
    void close();
    void hide_ui();
    bool is_open() const;
    void play_as_guest();
    bool esc_open() const { return is_open(); }
    void esc_close();

    QString page() const { return _page; }
    QString message() const { return _message; }
    bool return_to_ranked() const { return _return_to_ranked; }
    bool for_ranked() const { return _return_to_ranked; }
    QString inapp_app() const { return _inapp_app; }
    QString inapp_os() const { return _inapp_os; }
    QString natural_page() const { return _natural_page(); }
    static QString title_for(const QString& page);

    // The text inputs of the page shown, by key; a missing key reads as empty.
    Field* field(const QString& key) const { return _fields.value(key); }
    QString field_text(const QString& key) const;
    TextLine* status_line() const { return _status; }
    TextLine* title_line() const { return _title; }
    QWidget* panel() const { return _panel; }
    QScrollArea* scroll_area() const { return _scroll; }
    TermsCheck* terms_check() const { return _terms; }
    bool art_loaded() const { return !_art.isNull(); }
    bool art_is_full() const { return _art_full; }
    double scale() const { return _k; }
    double stack_scale() const { return _stack_f; }
    double stack_gap() const { return _gap; }
    // The reference rectangle an item of the page stands on (panel units).
    QRectF ref_rect(const QWidget* widget) const;
    bool phone() const;

    // One frame: glows, the checkbox flash, the deferred fit and the layout.
    void tick(double delta);
    // Lays the overlay out for the current window size.
    void layout_now();

signals:
    void closed();
    void ready_for_ranked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        QPointer<QWidget> widget;
        QSizeF size;
        bool link = false;
    };

    QString _natural_page() const;
    void _build(const QString& page);
    void _clear_page();
    void _on_changed();
    void _on_notice(const QString& text, bool is_error);
    bool _terms_ok();
    void _save_password();
    void _sign_in_google();
    void _fit();
    void _place_stack();
    double _stack_height(double gap) const;

    // page contents
    void _build_login();
    void _build_signup();
    void _build_recover();
    void _build_new_password();
    void _build_set_password();
    void _build_nickname();
    void _build_account();
    void _build_inapp();
    void _build_waiting();
    void _build_unavailable();

    // stack items
    TextLine* _text(const QString& text, double size, const QColor& colour = QColor());
    Field* _field(const QString& key, const QString& kind, bool secret, const QString& placeholder);
    SkinButton* _button(const QString& text, bool primary, std::function<void()> action);
    SkinLink* _link(const QString& text, std::function<void()> action);
    void _divider();
    void _terms_box();
    void _add(QWidget* widget, QSizeF size, bool link = false);
    void _fit_link_groups();
    void _place(QWidget* widget, const QRectF& ref);
    void _apply_scale(QWidget* widget, double k) const;

    AccountService* _account = nullptr;
    Context _context;
    platform::FrameClock* _own_clock = nullptr;
    QString _page;
    QString _message;
    bool _return_to_ranked = false;
    QString _inapp_app;
    QString _inapp_os;
    QMap<QString, Field*> _fields;

    QWidget* _veil = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QWidget* _panel = nullptr;
    QWidget* _art_view = nullptr;
    TextLine* _title = nullptr;
    TextLine* _status = nullptr;
    QPointer<TermsCheck> _terms;
    QImage _art;
    bool _art_full = false;

    QList<Item> _items;
    QMap<QWidget*, QRectF> _placed;  // page widgets outside the stack, by reference rectangle
    QRectF _status_ref;
    double _k = 1.0;
    double _gap = GAP;
    double _stack_f = 1.0;
    int _fit_in = -1;
    int _page_serial = 0;
    int _fit_serial = -1;
    bool _content_page = false;
};

}  // namespace account
