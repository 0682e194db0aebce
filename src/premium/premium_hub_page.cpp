/*
 * Builds the hub's front page: the founder and Club showcases, each followed by its plan row, then
 * the fair-play line and the buttons to the player's own pages. Nothing is kept here between
 * rebuilds; scale, window class, ownership and offer are read from the overlay each time. Each
 * showcase is filled from top to bottom by adding lines to its overlay column, and its outlined
 * texts and pictures are drawn through the overlay's keyed store, so a rebuild can reuse them.
 * Button presses go back to the overlay, either to change page or to open a board preview in its
 * single modal.
 */
#include "premium/premium_hub_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <cmath>

#include "cosmetics/board_colors_preview.h"
#include "monetization/entitlements.h"
#include "monetization/monetization_state.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_stamp.h"
#include "monetization/showcase.h"
#include "platform/fonts.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// Rounds to the nearest whole pixel instead of cutting off: 17 at 0.85 is 14.45 and gives 14,
// while 58 at 0.85 is 49.3 and gives 49.
int scaled(double n, double k)
{
    return static_cast<int>(std::lround(n * k));
}

// A line drawn over the showcase picture with a dark outline.
class OutlinedText : public QWidget {
public:
    OutlinedText(const QString& text, const QFont& font, const QColor& colour, int outline,
                 QWidget* parent)
        : QWidget(parent), _text(text), _colour(colour), _outline(outline)
    {
        // The font lives on the widget because measuring, line breaking and drawing all read it
        // back through font().
        setFont(font);
        // Presses fall through to whatever lies beneath, so a wide line of text blocks nothing.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QString text() const { return _text; }
    // Where the drawn line is kept across rebuilds.
    QPointer<PremiumHub> keeper;
    bool hasHeightForWidth() const override { return true; }
    // The outline is counted once for the whole block, half above the first line and half below
    // the last. Three lines of 28 px with an outline of 5 need 3 * 28 + 5 = 89 px.
    int heightForWidth(int w) const override { return _lines(w).size() * _line_h() + _outline; }
    // The width is that of the text on one line, while the height assumes 600 px; the layout asks
    // heightForWidth() for the height at the real width.
    QSize sizeHint() const override
    {
        return {QFontMetrics(font()).horizontalAdvance(_text) + _outline, heightForWidth(600)};
    }
    QSize minimumSizeHint() const override { return {40, _line_h()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal dpr = devicePixelRatioF();
        // The key must name everything that changes the drawing: text, font, colour, outline, size
        // and pixel ratio. A new drawing input left out of it would bring back an old picture.
        const QString key = QStringLiteral("line:%1:%2:%3:%4:%5x%6@%7")
                                .arg(_text, font().toString(), _colour.name(QColor::HexArgb))
                                .arg(_outline)
                                .arg(width())
                                .arg(height())
                                .arg(dpr);
        const auto make = [this, dpr] {
            // The image is allocated in device pixels but painted in logical ones: a 300x40 widget
            // at ratio 2 gets 600x80 pixels, and _draw() still works in 300x40.
            QImage img(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(dpr);
            img.fill(Qt::transparent);
            QPainter q(&img);
            _draw(q);
            return img;
        };
        // Without a keeper, or after the hub is gone, the line is drawn again at each paint.
        QPainter(this).drawImage(0, 0, keeper ? keeper->drawn(key, make) : make());
    }

private:
    void _draw(QPainter& p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics fm(font());
        QPainterPath path;
        // Half the outline is left free above the first line, since the stroke reaches that far
        // beyond the glyphs.
        int y = fm.ascent() + _outline / 2;
        for (const QString& line : _lines(width())) {
            path.addText(_outline / 2.0, y, font(), line);
            y += _line_h();
        }
        // The pen is centred on the glyph edge, so half its width falls inside the letters. The
        // fill has to come after the stroke to cover that inner half; the other way round the
        // letters would look thin and dark.
        p.setPen(QPen(QColor(8, 5, 2, 230), _outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.fillPath(path, _colour);
    }

    int _line_h() const { return QFontMetrics(font()).height(); }
    // Greedy line breaking, shared by measuring and painting so that both agree on the number of
    // lines. A single word wider than `w` is not split but keeps a line to itself. Empty text
    // still gives one line.
    QStringList _lines(int w) const
    {
        const QFontMetrics fm(font());
        QStringList out;
        QString line;
        // Double spaces survive: they split into an empty word, which is joined back with its own
        // space, so "JOGUE.  ENTENDA." keeps its wide gap within a line.
        for (const QString& word : _text.split(QLatin1Char(' '))) {
            const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(next) + _outline > w) {
                out << line;
                line = word;
            } else {
                line = next;
            }
        }
        out << line;
        return out;
    }

    QString _text;
    QColor _colour;
    // The full width of the stroke, of which half shows outside the letters.
    int _outline;
};

// Sets up an empty showcase that its caller fills. It is created without a parent and belongs to
// the page once build() puts it into the layout. Any kind but "club" takes the single splash
// picture.
monetization::Showcase* showcase(PremiumHub* hub, const QString& kind, const QString& name)
{
    auto* s = new monetization::Showcase(kind, nullptr, false);
    using monetization::Showcase;
    if (kind == u"club") {
        s->arena = hub->art(QString::fromLatin1(Showcase::CLUB_ARENA));
        s->pieces = hub->art(QString::fromLatin1(Showcase::CLUB_PIECES));
    } else {
        s->splash = hub->art(QString::fromLatin1(Showcase::SPLASH));
    }
    QPointer<PremiumHub> keeper(hub);
    // The callback is stored in the showcase, so it holds the hub weakly and simply draws when the
    // hub is gone.
    s->picture_cache = [keeper](const QString& key, const std::function<QImage()>& draw) {
        return keeper ? keeper->drawn(key, draw) : draw();
    };
    s->setObjectName(name);
    s->pieces_right = !hub->narrow;
    const double base = hub->compact ? 260.0 : (hub->narrow ? 580.0 : 380.0);
    // A compact window gets a flat 260 px. Otherwise the height follows the scale, but never below
    // 0.8: a wide window at scale 0.6 gets 380 * 0.8 = 304 px, not 228.
    s->setMinimumHeight(hub->compact ? 260 : scaled(base, std::max(hub->k, 0.8)));
    s->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    s->overlay_layout()->setSpacing(scaled(8, hub->k));
    return s;
}

// The showcase's buttons in a flowing row: as many per line as the text column holds.
class ButtonFlow {
public:
    explicit ButtonFlow(PremiumHub* hub) : _hub(hub)
    {
        box = new QWidget;
        box->setObjectName(QStringLiteral("ShowcaseButtons"));
        _rows = new QVBoxLayout(box);
        _rows->setContentsMargins(0, 4, 0, 0);
        _rows->setSpacing(10);
        // Before the page column exists, the width of the view stands in for it.
        const int column = hub->column() ? hub->column()->width() : hub->view.width();
        // On a wide window the buttons get the left half beside the picture, so a column of 1000
        // px leaves 500; a narrow one gives them nine tenths.
        _room = static_cast<int>(column * (hub->narrow ? 0.9 : 0.5));
    }
    QPushButton* add(const QString& text, const QString& style, const QString& node, int min_w)
    {
        const double b = std::max(_hub->k, 0.85);
        QPushButton* btn = _hub->cta(text, style, scaled(50, b), scaled(17, b), box);
        btn->setObjectName(node);
        if (auto* c = qobject_cast<monetization::Cta*>(btn)) c->hug_caption = true;
        // The wanted width shrinks with the scale down to 0.8, so 300 becomes 240 at the least,
        // yet never less than the caption needs. On a narrow window there is no minimum and the
        // line's stretch sets the width.
        const int w =
            _hub->narrow ? 0
                         : std::max(scaled(min_w, std::max(_hub->k, 0.8)), btn->sizeHint().width());
        btn->setMinimumWidth(w);
        // A narrow column stretches its buttons across a line, but breaks the line where their
        // captions would no longer fit side by side.
        const int need = _hub->narrow ? btn->sizeHint().width() : w;
        // With 500 px of room, widths of 300, 220 and 280 take a line each, because 300 + 12 + 220
        // = 532 and 220 + 12 + 280 = 512 are both too wide. With 700 the first two share a line. A
        // button wider than the room still gets its own line.
        if (!_line || (_used > 0 && _used + 12 + need > _room)) {
            _line = new QHBoxLayout;
            _line->setSpacing(12);
            _rows->addLayout(_line);
            _used = 0;
        }
        _line->addWidget(btn, _hub->narrow ? 1 : 0);
        // The 12 here and in the test above is the line's spacing; all three have to change
        // together or the break comes at the wrong place.
        _used += (_used > 0 ? 12 : 0) + need;
        return btn;
    }
    // Call it once, after the last add(): the stretch pushes the buttons to the left, and a button
    // added later would land to the right of it. Narrow lines are skipped because their buttons
    // already share the full width.
    void finish()
    {
        if (_hub->narrow) return;
        for (int i = 0; i < _rows->count(); ++i)
            if (auto* line = qobject_cast<QHBoxLayout*>(_rows->itemAt(i)->layout()))
                line->addStretch(1);
    }
    // Has no parent until add_line() hands it to the showcase, so a flow that is built must also
    // be added.
    QWidget* box = nullptr;

private:
    // A plain pointer is enough, as the flow is a local that lives only while a showcase is being
    // built; the buttons' callbacks hold the hub weakly instead.
    PremiumHub* _hub;
    QVBoxLayout* _rows = nullptr;
    QHBoxLayout* _line = nullptr;
    int _room = 0;
    // Width taken on the present line, gaps included.
    int _used = 0;
};

void add_line(PremiumHub* hub, monetization::Showcase* s, QWidget* w)
{
    // OutlinedText has no Q_OBJECT macro, so qobject_cast cannot be used on it. The keeper is set
    // here, before the first paint, so that the first drawing is already stored.
    if (auto* line = dynamic_cast<OutlinedText*>(w)) line->keeper = hub;
    w->setParent(s->overlay());
    s->overlay_layout()->addWidget(w);
}

}  // namespace

// Empty when the pack is not owned, which callers take as "no badge". A legend numbered 7 that was
// bought in test mode reads "FUNDADOR LENDÁRIO #7 (TESTE)"; a number of zero or less is left out.
QString HubPage::founder_badge_text(const PremiumHub* hub)
{
    if (!hub->founder_owned()) return {};
    QString text = hub->legend_owned() ? QStringLiteral("FUNDADOR LENDÁRIO")
                                       : QStringLiteral("FUNDADOR DO REINO");
    if (hub->founder_number() > 0) text += QStringLiteral(" #%1").arg(hub->founder_number());
    if (!hub->founder_real()) text += QStringLiteral(" (TESTE)");
    return text;
}

// Real rights win over the test subscription, which is looked at only when there are none.
QString HubPage::club_badge_text(const PremiumHub* hub)
{
    if (hub->club_real()) {
        const monetization::Entitlements* e = hub->home ? hub->home->entitlements() : nullptr;
        const int left = e ? e->club_days_left() : 0;
        // The text is plural, so the count appears from two days up; with one day left, or no
        // known count, the badge says only that the Club is active.
        return left > 1 ? QStringLiteral("CLUB ATIVO · FALTAM %1 DIAS").arg(left)
                        : QStringLiteral("CLUB ATIVO");
    }
    // A missing home, rights or test state all end in the empty text, so no badge is shown.
    const monetization::Entitlements* e = hub->home ? hub->home->entitlements() : nullptr;
    const monetization::MonetizationState* s = e ? e->test_state() : nullptr;
    if (s && s->club_subscription_view()) return QStringLiteral("CLUB VELDOR ATIVO (TESTE)");
    return {};
}

// The order of the add_line() calls is the order on screen: stamps, title, pitch, badge if there
// is one, buttons.
QWidget* HubPage::founder_showcase(PremiumHub* hub)
{
    monetization::Showcase* s =
        showcase(hub, QStringLiteral("founder"), QStringLiteral("FounderShowcase"));
    const int stamp_px = scaled(14, std::max(hub->k, 0.9));
    auto* stamps = new QWidget;
    auto* srow = new QHBoxLayout(stamps);
    srow->setContentsMargins(0, 0, 0, 0);
    srow->setSpacing(10);
    srow->addWidget(new monetization::Stamp(QStringLiteral("EDIÇÃO DE LANÇAMENTO"),
                                            QStringLiteral("new"), stamp_px, stamps));
    // Text and tone both follow the offer as it is now, so an offer that closes shows after the
    // next rebuild; the `offer_changed` handler makes one while this page is visible with no
    // modal.
    auto* deadline = new monetization::Stamp(
        hub->founder_deadline_text(),
        hub->founder_open() ? QStringLiteral("info") : QStringLiteral("test"), stamp_px, stamps);
    deadline->setObjectName(QStringLiteral("FounderDeadline"));
    srow->addWidget(deadline);
    srow->addStretch(1);
    add_line(hub, s, stamps);
    const QString title = QStringLiteral("PACOTE FUNDADOR");
    auto* t = new OutlinedText(title, platform::Fonts::title_font(hub->_title_px(title)),
                               QColor(PremiumArt::GOLD), 9, nullptr);
    t->setObjectName(QStringLiteral("ShowcaseTitle"));
    add_line(hub, s, t);
    add_line(hub, s,
             new OutlinedText(QStringLiteral("Entre para a história do VELDOR. Selo, título, "
                                             "tabuleiro e peças exclusivos, para sempre na "
                                             "sua conta."),
                              platform::Fonts::body_font(hub->fs(21), QFont::DemiBold),
                              QColor(PremiumArt::CREAM), 5, nullptr));
    const QString badge = founder_badge_text(hub);
    if (!badge.isEmpty()) add_line(hub, s, hub->status_badge(badge));
    ButtonFlow row(hub);
    // The callbacks hold only the hub, not a widget of this page, because pages are rebuilt from
    // scratch.
    QPointer<PremiumHub> h(hub);
    QObject::connect(row.add(QStringLiteral("VER TODOS OS BENEFÍCIOS"), QStringLiteral("dark"),
                             QStringLiteral("OpenFounder"), 300),
                     &QPushButton::clicked, hub, [h] {
                         if (h) h->show_page(QString::fromLatin1(PremiumHub::PAGE_FOUNDER));
                     });
    QObject::connect(row.add(QStringLiteral("EXPERIMENTAR"), QStringLiteral("gold"),
                             QStringLiteral("Try_fundador"), 220),
                     &QPushButton::clicked, hub, [h] {
                         if (h) open_preview(h, QStringLiteral("fundador"));
                     });
    QObject::connect(row.add(QStringLiteral("SALÃO DOS FUNDADORES"), QStringLiteral("dark"),
                             QStringLiteral("OpenFoundersHall"), 280),
                     &QPushButton::clicked, hub, [h] {
                         if (h) h->show_page(QString::fromLatin1(PremiumHub::PAGE_SALAO));
                     });
    // Has to follow the last add() and covers all lines at once.
    row.finish();
    add_line(hub, s, row.box);
    return s;
}

// Built like founder_showcase(), but with a fixed stamp instead of a deadline and an extra motto
// line. A change to the shared look, such as title outline or button sizes, has to be made in
// both.
QWidget* HubPage::club_showcase(PremiumHub* hub)
{
    monetization::Showcase* s =
        showcase(hub, QStringLiteral("club"), QStringLiteral("ClubShowcase"));
    const int stamp_px = scaled(14, std::max(hub->k, 0.9));
    auto* stamps = new QWidget;
    auto* srow = new QHBoxLayout(stamps);
    srow->setContentsMargins(0, 0, 0, 0);
    srow->addWidget(new monetization::Stamp(QStringLiteral("SEM RENOVAÇÃO AUTOMÁTICA"),
                                            QStringLiteral("info"), stamp_px, stamps));
    srow->addStretch(1);
    add_line(hub, s, stamps);
    const QString title = QStringLiteral("CLUB VELDOR");
    auto* t = new OutlinedText(title, platform::Fonts::title_font(hub->_title_px(title)),
                               QColor(PremiumArt::GOLD), 9, nullptr);
    t->setObjectName(QStringLiteral("ShowcaseTitle"));
    add_line(hub, s, t);
    // The double spaces are deliberate spacing and survive the line breaking in OutlinedText.
    add_line(hub, s,
             new OutlinedText(QStringLiteral("JOGUE.  ENTENDA.  EVOLUA."),
                              platform::Fonts::title_font(hub->fs(24)), PremiumArt::acc_text(), 5,
                              nullptr));
    add_line(hub, s,
             new OutlinedText(QStringLiteral("Análise ilimitada das suas partidas, treino dos "
                                             "seus erros e evolução acompanhada."),
                              platform::Fonts::body_font(hub->fs(20), QFont::DemiBold),
                              QColor(PremiumArt::CREAM), 5, nullptr));
    const QString badge = club_badge_text(hub);
    if (!badge.isEmpty()) add_line(hub, s, hub->status_badge(badge));
    ButtonFlow row(hub);
    QPointer<PremiumHub> h(hub);
    QObject::connect(row.add(QStringLiteral("VER TODOS OS BENEFÍCIOS"), QStringLiteral("dark"),
                             QStringLiteral("OpenClub"), 300),
                     &QPushButton::clicked, hub, [h] {
                         if (h) h->show_page(QString::fromLatin1(PremiumHub::PAGE_CLUB));
                     });
    QObject::connect(row.add(QStringLiteral("EXPERIMENTAR"), QStringLiteral("green"),
                             QStringLiteral("Try_club"), 220),
                     &QPushButton::clicked, hub, [h] {
                         if (h) open_preview(h, QStringLiteral("club"));
                     });
    row.finish();
    add_line(hub, s, row.box);
    return s;
}

// Shows one theme's board in the overlay's modal and returns the frame. Only "fundador" gives the
// founder's texts, colours and target page; any other id gets the Club's, while the board itself
// is drawn from the id as passed.
QWidget* HubPage::open_preview(PremiumHub* hub, const QString& theme_id)
{
    const bool founder = theme_id == u"fundador";
    QWidget* host = hub->_modal_host();
    auto* frame = new monetization::Frame(
        founder ? QStringLiteral("founder") : QStringLiteral("club"), scaled(18, hub->k), host);
    frame->setObjectName(QStringLiteral("PreviewModal"));
    QVBoxLayout* col = frame->body();
    col->setSpacing(12);
    QLabel* title = hub->label(founder ? QStringLiteral("TABULEIRO E PEÇAS DO FUNDADOR")
                                       : QStringLiteral("TABULEIRO E PEÇAS DO CLUB"),
                               hub->fs(30), PremiumArt::GOLD, true, frame);
    title->setObjectName(QStringLiteral("PreviewTitle"));
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    // Measured from the overlay's real size, since the modal covers the window and not the page
    // column.
    const int W = hub->width(), H = hub->height();
    const int w = std::min(W - (hub->narrow ? 70 : 60), 1000);
    // The board takes its shape from the width unless the window is too low. At 1920x1080 that is
    // 1000 wide and min(850, 620) = 620 high; a narrow 400x800 window gives 330 by min(540,
    // 346.5), cut to 346.
    const int h = static_cast<int>(
        std::min<double>(H - (hub->narrow ? 260 : 230), w * (hub->narrow ? 1.05 : 0.62)));
    auto* board = new cosmetics::BoardColorsPreview(theme_id, theme_id, frame);
    board->setObjectName(QStringLiteral("PreviewBoard"));
    // In a tiny window the subtraction can go below zero, so the floor of 40 is applied wherever
    // the size is used.
    board->setFixedSize(std::max(40, w), std::max(40, h));
    col->addWidget(board, 0, Qt::AlignHCenter);
    QLabel* line = hub->label(
        founder ? QStringLiteral("Tabuleiro e peças em dourado e ébano: são seus para sempre, "
                                 "junto com selo, título e moldura.")
                : QStringLiteral("Tabuleiro e peças em esmeralda: liberados enquanto o Club "
                                 "estiver ativo."),
        hub->fs(16), PremiumArt::CREAM, false, frame);
    line->setAlignment(Qt::AlignCenter);
    // The fixed width makes the wrapped text as wide as the board, and so settles its height
    // before the frame is measured.
    line->setFixedWidth(std::max(40, w));
    col->addWidget(line, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addStretch(1);
    const int font = hub->narrow ? 15 : 17;
    QPushButton* close =
        hub->cta(QStringLiteral("FECHAR"), QStringLiteral("dark"), 52, font, frame);
    close->setObjectName(QStringLiteral("PreviewClose"));
    close->setMinimumWidth(hub->narrow ? 120 : 180);
    // A look the player already has is not offered again.
    const bool owned = founder ? hub->founder_owned() : hub->club_owned();
    QPushButton* go =
        hub->cta(owned ? QStringLiteral("JÁ É SEU") : QStringLiteral("QUERO ESTE"),
                 founder ? QStringLiteral("gold") : QStringLiteral("green"), 52, font, frame);
    go->setObjectName(QStringLiteral("PreviewGo"));
    go->setMinimumWidth(hub->narrow ? 150 : 200);
    go->setEnabled(!owned);
    row->addWidget(close);
    row->addWidget(go);
    row->addStretch(1);
    col->addLayout(row);
    QPointer<PremiumHub> self(hub);
    QObject::connect(close, &QPushButton::clicked, hub, [self] {
        if (self) self->close_modal();
    });
    QObject::connect(go, &QPushButton::clicked, hub, [self, founder] {
        if (!self) return;
        // The modal goes first, so that the page opened next does not end up under it.
        self->close_modal();
        self->show_page(
            QString::fromLatin1(founder ? PremiumHub::PAGE_FOUNDER : PremiumHub::PAGE_CLUB));
    });
    // The frame must have its final size before it is centred, as the move below uses its width
    // and height.
    frame->adjustSize();
    // A frame higher than its host is pinned to the top edge instead of starting above it: 700 px
    // in a host of 600 would give -50 and is set to 0.
    frame->move((host->width() - frame->width()) / 2,
                std::max(0, (host->height() - frame->height()) / 2));
    frame->show();
    return frame;
}

// `parent` must already have a layout, which takes over the parentless widgets made here. The
// order of the calls is the order on the page, with each plan row right under its showcase.
void HubPage::build(PremiumHub* hub, QWidget* parent)
{
    QLayout* lay = parent->layout();
    QWidget* fs = founder_showcase(hub);
    lay->addWidget(fs);
    lay->addWidget(hub->founder_plans());
    lay->addWidget(club_showcase(hub));
    lay->addWidget(hub->club_plans());
    lay->addWidget(hub->fair_play_note());
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("HubOwnPages"));
    // The casts give both branches one type, without which the conditional expression would not
    // compile.
    QBoxLayout* r = hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(row))
                                : static_cast<QBoxLayout*>(new QHBoxLayout(row));
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(16);
    const double b = std::max(hub->k, 0.85);
    struct Own {
        const char* text;
        const char* style;
        const char* icon;
        const char* node;
        const char* page;
    };
    // One row per button. The caption is read as UTF-8 for its accents, the other fields as
    // Latin-1, so those have to stay plain ASCII.
    static constexpr Own OWN[] = {
        {"PERSONALIZAÇÃO", "gold", "brush", "OpenPersonalize", PremiumHub::PAGE_PERSONALIZE},
        {"MEU CLUB · DESEMPENHO", "green", "chart", "OpenMyClub", PremiumHub::PAGE_MYCLUB},
        {"MINHAS COMPRAS", "dark", "scroll", "OpenPurchases", PremiumHub::PAGE_PURCHASES},
    };
    QPointer<PremiumHub> h(hub);
    for (const Own& o : OWN) {
        QPushButton* btn = hub->cta(QString::fromUtf8(o.text), QString::fromLatin1(o.style),
                                    scaled(58, b), scaled(20, b), row);
        btn->setObjectName(QString::fromLatin1(o.node));
        // The icon can be set only on the kit's own button class; with any other button the
        // caption stands alone.
        if (auto* c = qobject_cast<monetization::Cta*>(btn))
            c->icon_kind = QString::fromLatin1(o.icon);
        const QString page = QString::fromLatin1(o.page);
        QObject::connect(btn, &QPushButton::clicked, hub, [h, page] {
            if (h) h->show_page(page);
        });
        // Equal stretch gives the three buttons the same share of a wide row, whatever the length
        // of their captions.
        r->addWidget(btn, 1);
    }
    lay->addWidget(row);
}

}  // namespace premium
