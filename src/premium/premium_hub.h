#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/canvas_layer.h"
#include "protocol/payment.h"
#include "ui_kit/platform_tags.h"

class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QUrl;
class QGridLayout;
class QVBoxLayout;

namespace account {
class AccountService;
}
namespace premium_link {
class PaymentLink;
}
namespace monetization {
class Entitlements;
}

namespace premium {

class PremiumHome;

// The full-window overlay of the premium offer, node `PremiumHub` (screen layer 60, a child of
// the home hub): a backdrop, a header with the back button and the breadcrumbs, and a
// scrolling page column rebuilt from scratch on every change, with one modal at a time above
// it. Pages are stateless builders (premium_pages.h) reading the overlay and the home hub
// afresh; the overlay keeps only what outlives a rebuild: the lists the server sent and their
// loading flags, which it reads through the payment link.
class PremiumHub : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PremiumHub";
    inline static constexpr char PAGE_HUB[] = "hub";
    inline static constexpr char PAGE_FOUNDER[] = "founder";
    inline static constexpr char PAGE_CLUB[] = "club";
    inline static constexpr char PAGE_PERSONALIZE[] = "personalize";
    inline static constexpr char PAGE_MYCLUB[] = "myclub";
    inline static constexpr char PAGE_PURCHASES[] = "purchases";
    inline static constexpr char PAGE_SALAO[] = "salao";
    inline static constexpr char FOUNDER_ARENA[] = "cosmetics/v031/fundador_arena.png";
    inline static constexpr char CLUB_ARENA[] = "cosmetics/v031/club_arena.png";
    static constexpr int NARROW_BELOW = 760;
    static constexpr int COMPACT_BELOW = 520;

    // `home`: the home it lies over (also its parent widget).
    explicit PremiumHub(PremiumHome* home, QWidget* parent = nullptr);

    // The home hub as these screens see it; may be null.
    PremiumHome* const home;
    QString page = QString::fromLatin1(PAGE_HUB);
    QString entry_page = QString::fromLatin1(PAGE_HUB);
    QSize view{1920, 1080};
    bool narrow = false;
    bool compact = false;
    double k = 1.0;

    void open(const QString& page_id = QString::fromLatin1(PAGE_HUB));
    void show_page(const QString& id);
    void back();
    void close();
    bool is_open() const { return isVisible(); }
    void _rebuild();
    int fs(double n) const;
    // A page measure of `n` at the present scale.
    int px(double n) const;

    // The home hub's account service, or null without a home.
    account::AccountService* _account() const;

    // --- What the server sent, for the pages (held by the payment link) ---
    // The last offer; the default one (founder offer open, no date) before any.
    protocol::payment::Offer offer() const;
    const QList<protocol::payment::PurchaseItem>& purchases() const;
    const QList<protocol::payment::Founder>& founders() const;
    // The purchases page shows its loading line until a new history arrives.
    bool purchases_loaded = false;
    // Orders whose cancellation was asked here and whose result has not come.
    QSet<QString> purchases_busy;
    // One line above the purchases list.
    QString purchases_note;
    bool founders_loaded = false;
    // The purchases page's actions on a pending order. `name` is the product's name as the
    // page writes it (the item's title when empty).
    void resume_payment(const protocol::payment::PurchaseItem& item);
    void cancel_order(const protocol::payment::PurchaseItem& item, const QString& name = {});

    // --- Ownership, asked afresh at every rebuild ---
    bool founder_owned() const;
    bool club_owned() const;
    bool founder_open() const;
    int founder_number() const;
    bool legend_owned() const;
    bool founder_real() const;
    bool club_real() const;
    // "OFERTA ENCERRADA", or "POR TEMPO LIMITADO" with " · ATÉ dd/mm" when the offer has a date.
    QString founder_deadline_text() const;

    // --- Shared page blocks (premium_builders.cpp, premium_plans.cpp) ---
    // A gold check and `text` as an "ok" stamp (node `StatusBadge`).
    QWidget* status_badge(const QString& text) const;
    // A card filling its grid cell (node `Benefit_<title>`), appended to `parent`.
    QWidget* benefit_card(QWidget* parent, const QString& icon_kind, const QString& title,
                          const QString& desc, const QString& tag = {},
                          const QString& tag_tone = QStringLiteral("soon"),
                          const QString& variant = QStringLiteral("dark"));
    // A grid of `cols` columns appended to `parent`; add cards with `benefit_card(grid's
    // parent widget, ...)` and place them, or add widgets to the returned layout.
    QGridLayout* grid(QWidget* parent, int cols);
    int columns_for(int desktop) const;
    int _title_px(const QString& text) const;
    // The two plan rows (`FounderPlans`, `ClubPlans`), a column on a narrow window.
    QWidget* founder_plans();
    QWidget* club_plans();
    QWidget* plan_card(const QString& product_id, const QString& variant, const QString& title,
                       const QString& ribbon, const QStringList& lines, const QString& cta_text,
                       bool cta_off, const QString& cta_tone);
    QWidget* price_block(const QString& product_id);
    // The text and enabled state of a plan button, and its node name.
    struct PlanButton {
        QString text;
        bool enabled = true;
    };
    PlanButton plan_button(const QString& product_id) const;
    static QString plan_node(const QString& product_id, bool enabled);
    // The yearly plan's saving against twelve months, whole percent.
    static int yearly_saving_pct();
    // "pagamento único" or the Club term.
    static QString price_term(const QString& product_id);

    // The modal: a dim over the overlay (node `ModalDim`, above the page) that takes every
    // press, holding the caller's content. At most one exists.
    QWidget* _modal_host();
    void close_modal();
    QWidget* modal() const { return _modal; }
    // A centred message box with an optional dark cancel button and the gold ok button.
    QWidget* open_confirm(const QString& title, const QString& body, const QString& cancel_text,
                          const QString& ok_text, std::function<void()> on_ok = {},
                          const QString& tone = QStringLiteral("test"));

    // Shared page blocks: a titled framed section (its inner column's layout is returned; the
    // frame is the column's parent) and the fair-play line.
    QVBoxLayout* section(QWidget* parent, const QString& title, const QString& icon_kind,
                         const QString& variant);
    QWidget* fair_play_note();
    // The kit's pointed button in one of its styles ("gold", "green", "ember", "dark").
    QPushButton* cta(const QString& text, const QString& style, int height, int font_px,
                     QWidget* parent = nullptr) const;
    // A word-wrapped plain-text label in the given colour.
    QLabel* label(const QString& text, int font_px, QRgb colour, bool bold = false,
                  QWidget* parent = nullptr) const;

    // One icon of the premium look, from either icon set.
    static void draw_icon(QPainter& p, const QString& kind, const QRectF& rect,
                          const QColor& colour);

    // --- purchases (premium_hub_purchases.cpp) ---
    // The payment of one product: in the Android app a notice that purchases come later;
    // otherwise the test payment modal in the test payment mode, else the real one. Answers
    // the modal, or null for the notice.
    QWidget* open_payment(const QString& product_id);
    // The real charge of `product_id` is paid: a fresh offer asked, the page rebuilt, the
    // burst and the welcome. The welcome's Club end is the one the payment brought: rights
    // held from before the payment give no end line, and the line is written (or rewritten)
    // when the new rights arrive while the welcome is open.
    void payment_confirmed(const QString& product_id);
    // The test payment mode's purchase, switched on the device.
    void complete_mock(const QString& product_id, const QString& method);
    void _celebrate();
    void open_founder_group();
    // The test tools panel after every page of the test payment mode.
    void _dev_tools(QWidget* parent);
    // Opens an address from the server: https, or the stand-in's own page on loopback.
    bool open_payment_address(const QString& address);
    // The address is one a payment may open (https, or the local server's own page).
    bool payment_address_openable(const QString& address) const;
    // The welcome message's text of a confirmed product, read from the rights held now.
    QString welcome_title(const QString& product_id) const;
    QString welcome_body(const QString& product_id) const;

    // When set, addresses go here instead of the system browser.
    std::function<bool(const QUrl&)> url_opener;
    // The game server link's address (the home's when empty); its loopback origin is the
    // stand-in's own pages.
    QString server_url;
    // The server side of a real purchase; null: nothing can be bought.
    premium_link::PaymentLink* payments = nullptr;
    ui_kit::PlatformTags platform_tags = ui_kit::PlatformTags::current();
    // A packaged picture, read once per overlay.
    const QImage& art(const QString& path);
    // A drawing kept by `key` for as long as the overlay lives (a few sizes at most).
    QImage drawn(const QString& key, const std::function<QImage()>& draw);

    QWidget* column() const { return _column; }
    QVBoxLayout* column_layout() const { return _column_layout; }
    QPushButton* back_button() const { return _back; }
    QStringList crumbs() const;
    QScrollArea* scroll() const { return _scroll; }

signals:
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _build();
    void _relayout();
    void _rebuild_crumbs();
    void _build_page();
    void _bind();
    void _request_offer();
    void _request_purchases();
    void _request_founders();
    void _on_server(const QJsonObject& msg);
    void _after_list(const QString& page_id);
    void _ask_history_again();
    QString _crumb(bool narrow_window) const;

    QWidget* _outer = nullptr;
    QWidget* _header = nullptr;
    QPushButton* _back = nullptr;
    QWidget* _crumb_row = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _column = nullptr;
    QVBoxLayout* _column_layout = nullptr;
    QPointer<QWidget> _modal;
    QWidget* _sparkles = nullptr;
    QString _backdrop_page;
    QHash<QString, QImage> _art;
    QHash<QString, QImage> _drawn;
    bool _rebuilding = false;
    QPointer<account::AccountService> _bound_account;
    QPointer<monetization::Entitlements> _bound_rights;
    QPointer<premium_link::PaymentLink> _bound_link;
    // The Club end the rights held when the last real payment modal opened.
    QString _club_end_before_payment;
    void _note_rights_before_payment();
    // A confirm box sized again for its content, centred in its host.
    void _fit_confirm(QWidget* frame);
    QWidget* _test_stamp = nullptr;
    QWidget* _test_banner = nullptr;
};

}  // namespace premium
