// The plan cards of the four products, their buttons by what the player owns, and the price
// block by payment mode.
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

#include "monetization/monetization_catalog.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "platform/fonts.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// Rounds to the nearest whole pixel instead of cutting off: scaled(22, 0.85) is 18.7 and gives 19.
int scaled(double n, double k)
{
    return static_cast<int>(std::lround(n * k));
}

// A light gold price with a dark outline.
class PriceText : public QWidget {
public:
    // The size is fixed once from the text and font, so the font must be set before the metrics
    // are read. The extra 8 px of width and 4 px of height leave 4 px at each side and 2 px above
    // and below, which paintEvent uses as its drawing offset and as room for the outline.
    PriceText(const QString& text, int px, QWidget* parent) : QWidget(parent), _text(text)
    {
        setObjectName(QStringLiteral("TestPrice"));
        setFont(platform::Fonts::title_font(px));
        const QFontMetrics fm(font());
        setFixedSize(fm.horizontalAdvance(_text) + 8, fm.height() + 4);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QFontMetrics fm(font());
        path.addText(4, 2 + fm.ascent(), font(), _text);
        // The 4 px pen is centred on the letter edges and the fill drawn afterwards covers its
        // inner half, so about 2 px of dark outline stays visible. Filling first would let the pen
        // eat into the letters.
        p.setPen(QPen(QColor(20, 12, 4, 220), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.fillPath(path, QColor(0xffe9b0));
    }

private:
    QString _text;
};

}  // namespace

// Compares one yearly payment with twelve monthly ones, both at PIX prices. With 1000 cents a
// month and 9000 a year, twelve is 12000 and the result is 100 * 3000 / 12000 = 25. A yearly price
// above twelve months gives a negative number.
int PremiumHub::yearly_saving_pct()
{
    const qint64 twelve = 12LL * monetization::product(monetization::CLUB_MONTHLY).pix_price_cents;
    const qint64 yearly = monetization::product(monetization::CLUB_YEARLY).pix_price_cents;
    // The floor of 1 keeps the divisor from being zero when the monthly price is 0.
    return static_cast<int>(
        std::lround(100.0 * double(twelve - yearly) / double(std::max<qint64>(1, twelve))));
}

// The kind is tested before the days, so a one-time product reads "pagamento único" even if it
// carries club days. For the rest, 30 days are written out as "30 dias", while 365 or more read "1
// ano".
QString PremiumHub::price_term(const QString& product_id)
{
    const monetization::Product p = monetization::product(product_id);
    if (p.kind == u"one_time") return QStringLiteral("pagamento único");
    if (p.club_days < 365)
        return QStringLiteral("%1 dias, sem renovação automática").arg(p.club_days);
    return QStringLiteral("1 ano, sem renovação automática");
}

// Gives the caption and whether the button can be pressed. Ownership is tested before
// founder_open(), so an owner keeps seeing the owner caption after the offer closes. Owning Legend
// also blocks the Founder pack, but owning only Founder leaves Legend on sale while the offer is
// open.
PremiumHub::PlanButton PremiumHub::plan_button(const QString& id) const
{
    if (id == monetization::FOUNDER) {
        if (legend_owned() || founder_owned()) return {QStringLiteral("VOCÊ JÁ É FUNDADOR"), false};
        if (!founder_open()) return {QStringLiteral("OFERTA ENCERRADA"), false};
        return {QStringLiteral("QUERO SER FUNDADOR"), true};
    }
    if (id == monetization::FOUNDER_LEGEND) {
        if (legend_owned()) return {QStringLiteral("VOCÊ JÁ É LENDÁRIO"), false};
        if (!founder_open()) return {QStringLiteral("OFERTA ENCERRADA"), false};
        return {QStringLiteral("QUERO SER LENDÁRIO"), true};
    }
    // Club plans can be bought again while active, so ownership changes the caption and not the
    // enabled flag. An id that matches none of the tests gets the yearly caption.
    const bool owned = club_owned();
    if (id == monetization::CLUB_MONTHLY)
        return {owned ? QStringLiteral("RENOVAR · +30 DIAS") : QStringLiteral("ATIVAR 30 DIAS"),
                true};
    return {owned ? QStringLiteral("RENOVAR · +1 ANO") : QStringLiteral("ATIVAR 1 ANO"), true};
}

// Builds the button's object name. The "Off" suffix gives a disabled button a different name, so
// looking up "SubscribeClub" finds it only when it can be pressed. Code that searches by these
// names depends on both forms.
QString PremiumHub::plan_node(const QString& id, bool enabled)
{
    QString node = id == monetization::FOUNDER          ? QStringLiteral("BecomeFounder")
                   : id == monetization::FOUNDER_LEGEND ? QStringLiteral("BecomeLegend")
                   : id == monetization::CLUB_MONTHLY   ? QStringLiteral("SubscribeClub")
                   : id == monetization::CLUB_YEARLY    ? QStringLiteral("SubscribeClubYearly")
                                                        : QStringLiteral("Buy_") + id;
    return enabled ? node : node + QStringLiteral("Off");
}

// Returns a block without a parent; plan_card adds it to the card's layout, which takes it over.
// In test mode the large figure is charge_price and both commercial prices move to the line below.
// Otherwise the PIX price is large and the card price stands below it with the term from
// price_term.
QWidget* PremiumHub::price_block(const QString& id)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("PriceBlock"));
    auto* col = new QVBoxLayout(block);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* top = new QWidget(block);
    auto* flow = new QHBoxLayout(top);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(12);
    const bool mock = monetization::is_mock();
    flow->addWidget(new PriceText(
        mock ? monetization::charge_price(id) : monetization::pix_price(id), fs(46), top));
    // The PIX stamp's size stops shrinking at k = 0.9, where 13 * 0.9 = 11.7 rounds to 12; the
    // test stamp is fixed at 14. In "%1%" only the marker is replaced, so the final percent sign
    // stays.
    auto* stamp = mock ? new monetization::Stamp(QStringLiteral("MODO TESTE"),
                                                 QStringLiteral("test"), 14, top)
                       : new monetization::Stamp(
                             QStringLiteral("NO PIX · %1% OFF").arg(monetization::PIX_DISCOUNT_PCT),
                             QStringLiteral("ok"), scaled(13, std::max(k, 0.9)), top);
    stamp->setObjectName(QStringLiteral("PriceStamp"));
    flow->addWidget(stamp, 0, Qt::AlignVCenter);
    flow->addStretch(1);
    col->addWidget(top);
    QLabel* under =
        mock ? label(QStringLiteral("Preço comercial: %1 no PIX · %2 no cartão")
                         .arg(monetization::pix_price(id), monetization::planned_price(id)),
                     fs(16), PremiumArt::MUTED, false, block)
             : label(QStringLiteral("ou %1 no cartão · %2")
                         .arg(monetization::planned_price(id), price_term(id)),
                     fs(16), PremiumArt::MUTED, false, block);
    under->setObjectName(mock ? QStringLiteral("PlannedPrice") : QStringLiteral("PriceHow"));
    col->addWidget(under);
    return block;
}

// Builds one card from the top down: title and ribbon, price, check lines, button. The card has no
// parent until plan_row places it. An empty ribbon also turns off the glow and the button's
// shimmer, so passing one highlights the whole card.
QWidget* PremiumHub::plan_card(const QString& id, const QString& variant, const QString& title,
                               const QString& ribbon, const QStringList& lines,
                               const QString& cta_text, bool cta_off, const QString& cta_tone)
{
    auto* card = new monetization::Frame(variant, scaled(22, k));
    card->setObjectName(QStringLiteral("Plan_") + id);
    card->glow = !ribbon.isEmpty();
    // The hub may have no home; the card is then left without a frame clock.
    if (home) card->bind_clock(home->frame_clock());
    QVBoxLayout* col = card->body();
    col->setSpacing(scaled(12, k));
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    QLabel* t = label(title, fs(30), PremiumArt::GOLD, true, card);
    t->setObjectName(QStringLiteral("PlanTitle"));
    head->addWidget(t, 1);
    if (!ribbon.isEmpty()) {
        auto* r = new monetization::Stamp(ribbon, QStringLiteral("new"),
                                          scaled(13, std::max(k, 0.9)), card);
        r->setObjectName(QStringLiteral("PlanRibbon"));
        head->addWidget(r, 0, Qt::AlignTop);
    }
    col->addLayout(head);
    col->addWidget(price_block(id));
    // Icons and button have a floor of 0.85 so that they stay usable on small windows: at k = 0.6
    // the check is 19 px and the button's 64 becomes 54.
    const int check = scaled(22, std::max(k, 0.85));
    for (const QString& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new monetization::Glyph(QStringLiteral("check"), check,
                                               QColor(PremiumArt::CHECK), false, card),
                       0, Qt::AlignTop);
        QLabel* l = label(line, fs(18), PremiumArt::CREAM, false, card);
        l->setObjectName(QStringLiteral("PlanLine"));
        row->addWidget(l, 1);
        col->addLayout(row);
    }
    // The stretch takes the spare height, which keeps the button at the bottom however many lines
    // the card has.
    col->addStretch(1);
    const double b = std::max(k, 0.85);
    // A disabled button is dark whatever tone the caller asked for.
    QPushButton* buy = cta(cta_text, cta_off ? QStringLiteral("dark") : cta_tone, scaled(64, b),
                           scaled(21, b), card);
    buy->setObjectName(plan_node(id, !cta_off));
    buy->setEnabled(!cta_off);
    if (auto* c = qobject_cast<monetization::Cta*>(buy)) c->shimmer = !cta_off && !ribbon.isEmpty();
    // The lambda copies id because the parameter is a reference that may be gone by the time of
    // the click. With the hub as context, the connection ends when the hub is destroyed.
    if (!cta_off) connect(buy, &QPushButton::clicked, this, [this, id] { open_payment(id); });
    col->addWidget(buy);
    return card;
}

namespace {

// Stacks the two cards on a narrow window and otherwise sets them side by side with equal stretch.
// It takes over both cards and returns a row without a parent, which the caller must place.
QWidget* plan_row(PremiumHub* hub, const QString& name, QWidget* a, QWidget* b)
{
    auto* row = new QWidget;
    row->setObjectName(name);
    // The casts give both branches one pointer type, which the conditional operator needs.
    QBoxLayout* lay = hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(row))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(row));
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(18);
    for (QWidget* w : {a, b}) {
        w->setParent(row);
        lay->addWidget(w, 1);
    }
    return row;
}

}  // namespace

// The button states are read once per call, so a purchase or the end of the offer shows only after
// a rebuild. Only the Founder card's club days come from the catalog; the avatar counts and the "1
// ANO" of Legend are literal text to be changed by hand.
QWidget* PremiumHub::founder_plans()
{
    const QString f = QString(monetization::FOUNDER);
    const QString l = QString(monetization::FOUNDER_LEGEND);
    const PlanButton fb = plan_button(f);
    const PlanButton lb = plan_button(l);
    QWidget* founder = plan_card(
        f, QStringLiteral("founder"), QStringLiteral("FUNDADOR"), {},
        {QStringLiteral("Selo, título e moldura de Fundador"),
         QStringLiteral("10 avatares exclusivos de Fundador"),
         QStringLiteral("Tabuleiro e peças exclusivos do Fundador"),
         QStringLiteral("%1 dias de Club VELDOR inclusos").arg(monetization::FOUNDER_CLUB_DAYS),
         QStringLiteral("Grupo dos Fundadores no WhatsApp"),
         QStringLiteral("Seu número e nome no Salão dos Fundadores")},
        fb.text, !fb.enabled, QStringLiteral("gold"));
    QWidget* legend = plan_card(
        l, QStringLiteral("reward"), QStringLiteral("FUNDADOR LENDÁRIO"),
        QStringLiteral("MAIS COMPLETO"),
        {QStringLiteral("Tudo do Pacote Fundador"), QStringLiteral("1 ANO de Club VELDOR incluso"),
         QStringLiteral("Título exclusivo \"Fundador Lendário\""),
         QStringLiteral("2 avatares só do Lendário (Lenda Mística e Rei Escarlate)"),
         QStringLiteral("Apoio máximo ao VELDOR no lançamento")},
        lb.text, !lb.enabled, QStringLiteral("gold"));
    return plan_row(this, QStringLiteral("FounderPlans"), founder, legend);
}

// The saving and the price per month follow the catalog, but the 30 and 365 days in the titles and
// lines are literal text. Both buttons are enabled here, since plan_button does not disable the
// club plans.
QWidget* PremiumHub::club_plans()
{
    const QString m = QString(monetization::CLUB_MONTHLY);
    const QString y = QString(monetization::CLUB_YEARLY);
    const PlanButton mb = plan_button(m);
    const PlanButton yb = plan_button(y);
    QWidget* monthly = plan_card(m, QStringLiteral("club"), QStringLiteral("CLUB · 30 DIAS"), {},
                                 {QStringLiteral("Todos os recursos do Club por 30 dias"),
                                  QStringLiteral("Sem renovação automática"),
                                  QStringLiteral("Renovar soma +30 dias ao que resta")},
                                 mb.text, !mb.enabled, QStringLiteral("green"));
    QWidget* yearly =
        plan_card(y, QStringLiteral("club"), QStringLiteral("CLUB · 1 ANO"),
                  QStringLiteral("ECONOMIZE %1%").arg(yearly_saving_pct()),
                  {QStringLiteral("Todos os recursos do Club por 365 dias"),
                   QStringLiteral("Sai por %1 por mês no PIX").arg(monetization::monthly_equiv(y)),
                   QStringLiteral("Sem renovação automática")},
                  yb.text, !yb.enabled, QStringLiteral("green"));
    return plan_row(this, QStringLiteral("ClubPlans"), monthly, yearly);
}

}  // namespace premium
