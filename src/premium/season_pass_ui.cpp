/*
 * Builds the season pass panel and keeps it in step with the JSON state that the SeasonPass object
 * holds. show_pass() opens it, draws what is already held and asks for a fresh state; step(),
 * driven by the clock, repeats the request until a state is held or the tries run out, and then
 * _failed() puts up a retry button. A changed state leads back to _render(), which empties both
 * columns and builds them anew. setup() must run first, because it makes the columns that the
 * other methods fill.
 */
#include "premium/season_pass_ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "player/avatar_catalog.h"
#include "player/season_pass.h"
#include "player/wallet.h"
#include "premium/crowns_doors.h"
#include "premium/pass_view.h"
#include "ui_kit/gold_scroll.h"
#include "ui_kit/touch_scroll.h"

namespace premium {

namespace {

// Width of the level number before ts() scales it. The column heads and the rows both use it,
// which keeps them in line.
constexpr int LEVEL_COLUMN = 44;

class XpBar : public QWidget {
public:
    // `max` is raised to at least 1 because paintEvent() divides by it; a level size of 0 would
    // otherwise divide by zero.
    XpBar(int value, int max, QWidget* parent) : QWidget(parent), _value(value), _max(std::max(1, max))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    int value() const { return _value; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the 1 px border on whole pixels, so it stays sharp.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x2c), 1));
        p.setBrush(QColor(0x0b, 0x10, 0x1a));
        p.drawRoundedRect(r, 4, 4);
        // A value of 30 out of 120 fills a quarter of the inner width. Values below 0 or above
        // `_max` are clamped to an empty or a full bar.
        const double share = std::clamp(double(_value) / _max, 0.0, 1.0);
        if (share <= 0) return;
        QRectF fill = r.adjusted(2, 2, -2, -2);
        fill.setWidth(fill.width() * share);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf4, 0xce, 0x7f));
        p.drawRoundedRect(fill, 3, 3);
    }

private:
    int _value;
    int _max;
};

// Fills a square with the picture and crops what sticks out, keeping its proportions. A 100x200
// picture on a side of 44 is scaled to 44x88 and drawn from y = (44 - 88) / 2 = -22, so its middle
// shows.
class Thumb : public QWidget {
public:
    Thumb(const QImage& art, int side, QWidget* parent) : QWidget(parent), _art(art)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF s = QSizeF(_art.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.setClipRect(rect());
        p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), _art);
    }

private:
    QImage _art;
};

}  // namespace

SeasonPassUi::SeasonPassUi(QWidget* parent) : HomeModal(parent)
{
    setObjectName(QStringLiteral("SeasonPassUI"));
}

// Either pointer may be null: without `doors` the panel is built from an empty Home, and without
// `pass` it stays in its opening state until the retry appears.
void SeasonPassUi::setup(CrownsDoors* doors, player::SeasonPass* pass)
{
    _doors = doors;
    _pass = pass;
    const CrownsDoors::Home home = doors ? doors->home() : CrownsDoors::Home{};
    account = doors ? doors->account() : nullptr;
    build(home.hub, QString::fromUtf8(TITLE), home.clock);
    _scroll = ui_kit::gold_scroll(body(), QStringLiteral("PassScroll"));
    // The page takes the width of the viewport, and with no horizontal bar the long texts have to
    // wrap instead of running out of sight.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_kit::TouchScroll::attach(_scroll, home.clock, home.phone);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PassPage"));
    page->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(4, 4, 12, 4);
    col->setSpacing(10);
    _head = new QWidget(page);
    _head->setObjectName(QStringLiteral("PassHead"));
    _head_col = new QVBoxLayout(_head);
    _head_col->setContentsMargins(0, 0, 0, 0);
    _head_col->setSpacing(6);
    _track = new QWidget(page);
    _track->setObjectName(QStringLiteral("PassTrack"));
    _track_col = new QVBoxLayout(_track);
    _track_col->setContentsMargins(0, 0, 0, 0);
    _track_col->setSpacing(6);
    col->addWidget(_head);
    col->addWidget(_track);
    // Takes up the spare height, so a short page stays at the top.
    col->addStretch(1);
    _scroll->setWidget(page);
    body_layout()->addWidget(_scroll, 1);
    if (pass)
        connect(pass, &player::SeasonPass::changed, this, [this] {
            // Changes that come while the panel is closed need no drawing, since show_pass()
            // renders the held state on opening.
            if (is_open()) _render();
        });
    if (doors && doors->wallet())
        connect(doors->wallet(), &player::Wallet::rewarded, this, [this](int, const QStringList& lines) {
            if (!is_open()) return;
            // A reward whose text starts with "Passe" came from the pass, so the state is asked
            // for again. One matching line is enough: the return avoids a request per line.
            for (const QString& line : lines)
                if (line.startsWith(QLatin1String("Passe"))) {
                    _request();
                    return;
                }
        });
    if (home.clock) connect(home.clock, &platform::FrameClock::ticked, this, &SeasonPassUi::step);
}

// Also the slot of the retry button, so both counters must go back to 0 here, or step() would give
// up again at once.
void SeasonPassUi::show_pass()
{
    open();
    _waited = 0;
    _sent = 0;
    _render();
    _request();
}

void SeasonPassUi::_request()
{
    // Counted even without a `_pass`, so that step() still reaches its limit and offers the retry.
    ++_sent;
    if (_pass) _pass->request();
}

void SeasonPassUi::step(double delta)
{
    if (!is_open() || (_pass && _pass->held())) return;
    _waited += delta;
    // The first request leaves on opening, so `_sent` is 1 and the next is due at 3 s, then at 6,
    // 9 and 12 s. At 15 s, with five sent, the panel gives up.
    if (_sent < MAX_REQUESTS && _waited >= REQUEST_GAP_S * _sent) _request();
    // The search for the button keeps _failed() from rebuilding the same message on each later
    // frame.
    if (_waited >= GIVE_UP_S && _sent >= MAX_REQUESTS &&
        !_head->findChild<QPushButton*>(QStringLiteral("PassRetry")))
        _failed();
}

void SeasonPassUi::_clear()
{
    for (QBoxLayout* col : {static_cast<QBoxLayout*>(_head_col), static_cast<QBoxLayout*>(_track_col)}) {
        while (QLayoutItem* item = col->takeAt(0)) {
            // deleteLater() is needed because the retry button can be cleared from inside its own
            // click, by way of show_pass(). Taking away the parent at once matters too: step()
            // looks for "PassRetry" under `_head` and must not find a button that is waiting to be
            // deleted.
            if (QWidget* w = item->widget()) w->deleteLater(), w->hide(), w->setParent(nullptr);
            // The header holds nested rows such as the name with the level. Deleting a layout
            // leaves its widgets alive, so they are taken out first. One level is enough, as those
            // rows hold plain widgets.
            if (QLayout* l = item->layout()) {
                while (QLayoutItem* inner = l->takeAt(0)) {
                    if (QWidget* w = inner->widget()) w->deleteLater(), w->hide(), w->setParent(nullptr);
                    delete inner;
                }
            }
            delete item;
        }
    }
}

void SeasonPassUi::_failed()
{
    _clear();
    QLabel* text = label(QStringLiteral("Não foi possível abrir o passe agora. Verifique a conexão e tente de novo."),
                         16, QColor(CREAM), true);
    text->setWordWrap(true);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _head_col->addWidget(text);
    QPushButton* retry = button(QStringLiteral("TENTAR DE NOVO"), 15, true);
    retry->setObjectName(QStringLiteral("PassRetry"));
    connect(retry, &QPushButton::clicked, this, &SeasonPassUi::show_pass);
    _head_col->addWidget(retry);
}

// Draws one of three pages: still waiting, not available on this server, or the full pass. The
// first two return early and leave the track empty.
void SeasonPassUi::_render()
{
    _clear();
    const QJsonObject state = _pass ? _pass->state() : QJsonObject{};
    const PassView v = PassView::read(state, false);
    // The format is set before the text, so text from the state is shown as it is and never read
    // as markup. The ignored width lets a long line wrap to the panel rather than widen it.
    const auto line = [this](QBoxLayout* into, const QString& text, int fs, QRgb colour, const QString& name = {}) {
        QLabel* l = label(QString(), fs, QColor(colour), true);
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (!name.isEmpty()) l->setObjectName(name);
        into->addWidget(l);
        return l;
    };
    if (!v.held) {
        line(_head_col, QStringLiteral("Abrindo o passe…"), 16, CREAM);
        return;
    }
    if (!v.available) {
        line(_head_col, QStringLiteral("O Passe da Temporada ainda não está ligado neste servidor. Volte em breve!"), 16,
             CREAM);
        return;
    }
    // A narrow window puts the level under the name, a wide one beside it. The cast gives both
    // branches of the choice a common type.
    QBoxLayout* top = narrow() ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    top->setSpacing(narrow() ? 2 : 12);
    QLabel* name = label(QString(), narrow() ? 17 : 24, QColor(GOLD));
    name->setTextFormat(Qt::PlainText);
    name->setText(v.name.toUpper());
    name->setObjectName(QStringLiteral("PassName"));
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(name, 1);
    QLabel* level = label(v.level_text(), narrow() ? 18 : 22, QColor(GOLD));
    level->setObjectName(QStringLiteral("PassLevel"));
    top->addWidget(level);
    _head_col->addLayout(top);
    auto* bar = new XpBar(v.xp_in_level(), v.per_level, nullptr);
    bar->setObjectName(QStringLiteral("PassXp"));
    bar->setFixedHeight(ts(12));
    _head_col->addWidget(bar);
    line(_head_col, v.next_line(), 13, CREAM, QStringLiteral("PassNext"));
    if (v.boost)
        line(_head_col,
             QStringLiteral("XP EM DOBRO! Toda XP vale 2x por mais %1.").arg(PassView::left(v.boost_ends_in_s)), 15,
             0xffffe39a, QStringLiteral("PassXpBoost"));
    line(_head_col,
         QStringLiteral("XP: vitória online %1 · partida online %2 · missão do dia %3 · entrada do dia %4")
             .arg(v.rule_win)
             .arg(v.rule_play)
             .arg(v.rule_mission)
             .arg(v.rule_daily),
         12, DIM, QStringLiteral("PassXpRules"));
    line(_head_col,
         v.club ? QStringLiteral("FAIXA CLUB ATIVA — você recebe as duas faixas.")
                : QStringLiteral("FAIXA CLUB: assine o Club VELDOR e receba também a faixa Club (inclusive dos "
                                 "níveis que já alcançou)."),
         13, v.club ? CLUB_BLUE : DIM, QStringLiteral("PassClubNote"));
    // The button appears for players without the Club, and then only if the home offers a way to
    // the premium page.
    if (!v.club && _doors && _doors->home().open_premium) {
        QPushButton* cta = button(QStringLiteral("CONHECER O CLUB"), 13, true);
        cta->setObjectName(QStringLiteral("PassClubCta"));
        connect(cta, &QPushButton::clicked, this, [this] {
            back_to = nullptr;
            close();
            // Looked up again at the click, because `_doors` is a guarded pointer and may have
            // become null since the button was made.
            if (_doors && _doors->home().open_premium) _doors->home().open_premium(QStringLiteral("club"));
        });
        _head_col->addWidget(cta);
    }
    auto* heads = new QHBoxLayout;
    heads->setSpacing(8);
    QLabel* h1 = label(QStringLiteral("NÍVEL"), 12, QColor(DIM), true);
    // The extra 11 answers to a row's 10 px left margin plus a 1 px border, so the heads stand
    // over their columns.
    h1->setFixedWidth(ts(LEVEL_COLUMN) + 11);
    heads->addWidget(h1);
    heads->addWidget(label(QStringLiteral("GRÁTIS"), 12, QColor(DIM), true), 1);
    heads->addWidget(label(QStringLiteral("CLUB"), 12, QColor(CLUB_BLUE), true), 1);
    _head_col->addLayout(heads);
    // Rows keep the order of the array; a missing or wrong "rewards" value reads as an empty one
    // and gives no rows.
    for (const QJsonValue& row : state.value(QStringLiteral("rewards")).toArray())
        _row(row.toObject(), v.level, v.club);
    // Any redraw returns to the top, also one caused by a changed state while the player was
    // further down.
    _scroll->verticalScrollBar()->setValue(0);
}

// Draws one level. With the player at level 5, rows 1 to 5 count as reached and are brighter, row
// 5 alone has the thick gold border, and row 6 is dim.
void SeasonPassUi::_row(const QJsonObject& row, int level, bool club)
{
    const int l = row.value(QStringLiteral("level")).toInt(0);
    const bool reached = l <= level;
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("PassLv_%1").arg(l));
    const QString border = l == level ? QStringLiteral("2px solid #f4ce7f")
                           : reached  ? QStringLiteral("1px solid #8a6a2c")
                                      : QStringLiteral("1px solid rgba(185,173,142,60)");
    // The selector names this one box. QLabel derives from QFrame, so a bare QFrame rule would
    // also draw the border and background around the labels inside.
    box->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:%3;border-radius:5px;}")
                           .arg(box->objectName(),
                                reached ? QStringLiteral("rgba(28,44,84,235)") : QStringLiteral("rgba(18,26,44,150)"),
                                border));
    auto* cells = new QHBoxLayout(box);
    cells->setContentsMargins(10, 6, 10, 6);
    cells->setSpacing(8);
    QLabel* n = label(QString::number(l), 18, QColor(reached ? GOLD : DIM));
    n->setFixedWidth(ts(LEVEL_COLUMN));
    cells->addWidget(n);
    const int fs = narrow() ? 13 : 15;
    const auto cell = [&](const QJsonValue& reward, const QString& text, QRgb colour, bool bold) {
        QLabel* t = label(QString(), fs, QColor(colour), !bold);
        t->setTextFormat(Qt::PlainText);
        t->setWordWrap(true);
        t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        const QJsonObject r = reward.toObject();
        const QString id = r.value(QStringLiteral("item")).toString();
        // An avatar with known art shows its picture over the name from the reward itself, and
        // `text` goes unused. An avatar without art falls through to the plain text.
        if (r.value(QStringLiteral("kind")).toString() == QLatin1String("avatar") &&
            player::AvatarCatalog::has_art(id)) {
            auto* col = new QVBoxLayout;
            col->setSpacing(2);
            auto* thumb = new Thumb(
                QImage(platform::AssetLocator().path(player::AvatarCatalog::art_path(id))), ts(44), nullptr);
            thumb->setObjectName(QStringLiteral("PassAvatar_") + id);
            col->addWidget(thumb, 0, Qt::AlignHCenter);
            t->setText(r.value(QStringLiteral("name")).toString().toUpper());
            t->setAlignment(Qt::AlignHCenter);
            col->addWidget(t);
            cells->addLayout(col, 1);
            return;
        }
        t->setText(text);
        cells->addWidget(t, 1);
    };
    const QJsonValue free = row.value(QStringLiteral("free"));
    QString free_text = QStringLiteral("—");
    // A reached bonus level reads "✓ BÔNUS · " and then the reward; a level with no free reward
    // keeps the dash.
    if (free.isObject())
        free_text = (reached ? QStringLiteral("✓ ") : QString()) +
                    (row.value(QStringLiteral("bonus")).toBool(false) ? QStringLiteral("BÔNUS · ") : QString()) +
                    PassView::reward_text(free);
    cell(free, free_text, reached ? CREAM : DIM, false);
    const QJsonValue club_reward = row.value(QStringLiteral("club"));
    const bool item = club_reward.isObject() && club_reward.toObject().value(QStringLiteral("item")).isString();
    // The Club side needs both the level and the membership for its tick. Without them a reward
    // with an `item` still stands out in gold and bold, and the rest is dim.
    const bool ticked = reached && club;
    cell(club_reward, (ticked ? QStringLiteral("✓ ") : QString()) + PassView::reward_text(club_reward),
         ticked ? CLUB_BLUE : item ? GOLD : DIM, item);
    _track_col->addWidget(box);
}

}  // namespace premium
