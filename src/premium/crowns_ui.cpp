/*
 * Shows the crowns panel: the balance, the ways to earn, the latest gains and the buttons to the
 * other economy panels. Nothing is updated in place: rebuild reads the wallet's state into a
 * CrownsView, has _fill lay out a fresh content widget and hands that to the scroll area. This
 * happens on show_crowns, on Wallet::changed while the panel is open, and once after a burst of
 * _layout calls. setup must run first, because it makes the scroll area, and rebuild does nothing
 * without it. The blocks are put together from small makers such as _text, _section and _panel,
 * which add their widget to the layout they are given.
 */
#include "premium/crowns_ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "monetization/premium_stamp.h"
#include "platform/asset_locator.h"
#include "player/wallet.h"
#include "premium/crowns_doors.h"
#include "ui_kit/gold_scroll.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/touch_scroll.h"

namespace premium {

namespace {

constexpr QRgb BRONZE = 0xff9a6b3a;

// A rounded progress bar that takes the width it is offered, while its height is set by the
// caller. Its values are fixed at construction; a new state gets a new bar.
class Bar : public QWidget {
public:
    Bar(double value, double max, QWidget* parent) : QWidget(parent)
    {
        // A max below 1 counts as 1, so share() cannot divide by zero. _value comes second because
        // it is clamped to the final _max: 5 of 3 becomes 3 of 3, a full bar, and a negative value
        // becomes 0.
        _max = std::max(1.0, max);
        _value = std::clamp(value, 0.0, _max);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    double share() const { return _value / _max; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the 1 pixel pen in the middle of a pixel row, which keeps the
        // antialiased border sharp and inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = r.height() / 2;
        p.setPen(QPen(QColor(0x5a, 0x3e, 0x22), 1));
        p.setBrush(QColor(0x0b, 0x10, 0x1a));
        p.drawRoundedRect(r, radius, radius);
        if (_value <= 0) return;
        QRectF fill = r.adjusted(1.5, 1.5, -1.5, -1.5);
        // The share is taken of the inner width, after the inset. A widget 200 wide has 199 in r
        // and 196 in fill, so a share of 0.25 draws 49.
        fill.setWidth(fill.width() * share());
        QLinearGradient g(fill.topLeft(), fill.bottomLeft());
        g.setColorAt(0, QColor(0xff, 0xe0, 0x98));
        g.setColorAt(1, QColor(0xd0, 0x9a, 0x3e));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);
    }

private:
    double _value = 0;
    double _max = 1;
};

}  // namespace

CrownsUi::CrownsUi(QWidget* parent) : HomeModal(parent)
{
    setObjectName(QStringLiteral("CrownsUI"));
}

// Null doors are accepted: the modal is then built from an empty Home, without hub, clock or
// account, and rebuild shows the logged out text.
void CrownsUi::setup(CrownsDoors* doors)
{
    _doors = doors;
    const CrownsDoors::Home home = doors ? doors->home() : CrownsDoors::Home{};
    account = doors ? doors->account() : nullptr;
    build(home.hub, _title(), home.clock);
    _crown = QImage(platform::AssetLocator().path(QString::fromLatin1(CROWN_PICTURE)));
    _scroll = ui_kit::gold_scroll(body(), _content_name() + QStringLiteral("Scroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_kit::TouchScroll::attach(_scroll, home.clock, home.phone);
    body_layout()->addWidget(_scroll, 1);
    if (doors && doors->wallet())
        connect(doors->wallet(), &player::Wallet::changed, this, [this] {
            // Changes that arrive while the panel is closed are skipped, which is fine because
            // show_crowns rebuilds at every opening.
            if (is_open()) rebuild();
        });
}

void CrownsUi::show_crowns()
{
    open();
    rebuild();
}

// Widgets get their sizes from ts() and narrow() when they are made, so a new layout needs new
// content. Before the first rebuild there is no content to replace, and nothing is queued.
void CrownsUi::_layout()
{
    HomeModal::_layout();
    if (!is_open() || !_content || _rebuild_queued) return;
    _rebuild_queued = true;
    // The rebuild waits for the event loop, so the content is not replaced in the middle of a
    // layout pass, and the flag folds several passes into one rebuild. With this as context the
    // call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the is_open check: if the panel was closed meanwhile, a flag left set
        // would block the rebuilds of later layouts.
        _rebuild_queued = false;
        if (is_open()) rebuild();
    });
}

void CrownsUi::rebuild()
{
    if (!_scroll) return;
    auto* content = new QWidget;
    content->setObjectName(_content_name());
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 12, 4);
    column->setSpacing(10);
    player::Wallet* wallet = _doors ? _doors->wallet() : nullptr;
    // Without doors or wallet an empty object is read, so _fill still gets a complete view to work
    // with.
    const CrownsView state = CrownsView::read(wallet ? wallet->crowns_state() : QJsonObject{});
    _fill(column, state, _doors && _doors->logged_in());
    // Takes up the spare height below, so that short content stays at the top of the scroll area.
    column->addStretch(1);
    // The old content goes with setWidget.
    _scroll->setWidget(content);
    _content = content;
}

void CrownsUi::_fill(QVBoxLayout* content, const CrownsView& state, bool logged_in)
{
    // The list of gains needs both a login and an available state. Otherwise the section is left
    // out, title included.
    const bool gains = logged_in && state.available;
    // In two columns the buttons sit under the balance, with the earning table and gains beside
    // them. In one column they come last, after everything there is to read.
    if (_pc()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(26);
        content->addLayout(row);
        // The stretches share the width 115 to 100: of 1000 pixels, 974 remain after the spacing,
        // about 521 for the left and 453 for the right, as long as the contents allow it.
        QVBoxLayout* left = _col(row, 115);
        QVBoxLayout* right = _col(row, 100);
        _balance(left, state, logged_in);
        _buttons(left, state);
        left->addStretch(1);
        _how(right, state);
        if (gains) _recent(right, state);
        right->addStretch(1);
        return;
    }
    _balance(content, state, logged_in);
    _how(content, state);
    if (gains) _recent(content, state);
    _buttons(content, state);
}

QVBoxLayout* CrownsUi::_col(QBoxLayout* parent, int stretch)
{
    auto* col = new QVBoxLayout;
    col->setSpacing(10);
    parent->addLayout(col, stretch);
    return col;
}

QLabel* CrownsUi::_text(QBoxLayout* parent, const QString& text, int fs, QRgb colour, bool semi,
                        bool wrap)
{
    QLabel* l = label(text, fs, QColor(colour), semi);
    // Plain text shows any markup in the string as typed instead of rendering it.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(wrap);
    // A wrapping label would otherwise ask for a width of its own and could push the column wider.
    // Ignored makes it take the width it is given and wrap there.
    if (wrap) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    parent->addWidget(l);
    return l;
}

// Writes a gold title with a rule under it; extra goes at the right end of the title line, and an
// empty one adds no label.
void CrownsUi::_section(QBoxLayout* parent, const QString& title, const QString& extra)
{
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    QLabel* t = label(title, 17, QColor(GOLD));
    t->setTextFormat(Qt::PlainText);
    head->addWidget(t);
    head->addStretch(1);
    if (!extra.isEmpty()) {
        QLabel* e = label(extra, narrow() ? 11 : 13, QColor(DIM), true);
        e->setTextFormat(Qt::PlainText);
        e->setObjectName(QStringLiteral("SectionExtra"));
        head->addWidget(e);
    }
    parent->addLayout(head);
    auto* rule = new QFrame;
    rule->setFixedHeight(2);
    rule->setStyleSheet(QStringLiteral("background:rgba(244,206,127,89);border:none;"));
    parent->addWidget(rule);
}

// Adds a framed box to parent and returns the layout inside it, so callers fill the box and do not
// handle the frame itself.
QVBoxLayout* CrownsUi::_panel(QBoxLayout* parent, bool accent, const QString& name)
{
    auto* box = new QFrame;
    box->setObjectName(name.isEmpty() ? QStringLiteral("CrownsBox") : name);
    // The rule is tied to the object name, which must therefore be set before this line. QLabel is
    // a QFrame as well, so a bare QFrame rule would also draw a border round each label in the
    // box.
    box->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:2px solid %3;border-radius:10px;}")
                           .arg(box->objectName(),
                                accent ? QStringLiteral("#1f2b48") : QStringLiteral("#131a2b"),
                                QColor(accent ? GOLD : BRONZE).name()));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(12, 10, 12, 10);
    inner->setSpacing(6);
    parent->addWidget(box);
    return inner;
}

QWidget* CrownsUi::_bar(QBoxLayout* parent, double value, double max, int h)
{
    auto* bar = new Bar(value, max, nullptr);
    bar->setObjectName(QStringLiteral("CrownsBar"));
    bar->setFixedHeight(ts(h));
    parent->addWidget(bar);
    return bar;
}

QPushButton* CrownsUi::_door(QBoxLayout* parent, const QString& caption, const QString& name, bool on)
{
    QPushButton* b = button(caption, 15, on);
    b->setObjectName(name);
    b->setMinimumHeight(ts(44));
    parent->addWidget(b);
    return b;
}

// Ends in one of three ways: the invitation to log in, a line saying why there is no balance yet,
// or the balance with streak and next bonus. The object names of the value and streak labels exist
// only in the last case.
void CrownsUi::_balance(QBoxLayout* parent, const CrownsView& state, bool logged_in)
{
    QVBoxLayout* box = _panel(parent, true, QStringLiteral("CrownsBalance"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    box->addLayout(row);
    auto* crown = new QLabel;
    crown->setObjectName(QStringLiteral("CrownsBalanceCrown"));
    const int side = ts(52);
    // The size is fixed before the picture is looked at, so a picture that fails to load leaves an
    // empty square and the text keeps its place.
    crown->setFixedSize(side, side);
    if (!_crown.isNull())
        crown->setPixmap(QPixmap::fromImage(
            _crown.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    row->addWidget(crown, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    row->addLayout(col, 1);
    if (!logged_in) {
        _text(col, QStringLiteral("Entre na sua conta para ganhar Coroas jogando."), 17, CREAM);
        _text(col, QStringLiteral("As Coroas ficam guardadas na sua conta, em qualquer aparelho."), 13,
              DIM, true);
        return;
    }
    // An unavailable state has two texts: the waiting one while the state is empty, and otherwise
    // the one saying that crowns are not switched on at this server.
    if (!state.available) {
        _text(col,
              state.empty ? QStringLiteral("Abrindo o seu cofre…")
                          : QStringLiteral("As Coroas ainda não estão ligadas neste servidor. Volte em breve!"),
              16, CREAM);
        return;
    }
    QLabel* value = _text(col, QStringLiteral("%1 COROAS").arg(player::Wallet::fmt(state.balance)),
                          narrow() ? 22 : 30, GOLD, false, false);
    value->setObjectName(QStringLiteral("CrownsBalanceValue"));
    // The balance is the panel's headline: a heavier dark outline than the house labels' 3,
    // as on the reward toast's amount.
    if (auto* outlined = qobject_cast<ui_kit::OutlineLabel*>(value))
        outlined->set_outline(QColor(OUTLINE), 5);
    QLabel* streak = _text(col, CrownsView::streak_text(state.streak, state.daily_claimed), 14, CREAM, true);
    streak->setObjectName(QStringLiteral("CrownsStreak"));
    QLabel* next = _text(col, CrownsView::next_bonus_text(state.streak, state.rules), 12, DIM, true);
    next->setObjectName(QStringLiteral("CrownsNextBonus"));
}

void CrownsUi::_how(QBoxLayout* parent, const CrownsView& state)
{
    _section(parent, QStringLiteral("COMO GANHAR"));
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("CrownsHow"));
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // The amounts follow the rules in the state, so a win of 10 reads "+10". The missions line is
    // the exception: its range is fixed text and does not move with the rules.
    const CrownsView::Rules& r = state.rules;
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("Vitória online"), QStringLiteral("+%1").arg(r.win)},
        {QStringLiteral("Derrota ou empate online"), QStringLiteral("+%1").arg(r.play)},
        {QStringLiteral("Entrada do dia"), QStringLiteral("+%1").arg(r.daily)},
        {QStringLiteral("3 dias seguidos"), QStringLiteral("+%1 extra").arg(r.streak3)},
        {QStringLiteral("7 dias seguidos"), QStringLiteral("+%1 extra").arg(r.streak7)},
        {QStringLiteral("Missões do dia"), QStringLiteral("+15 a +40")},
    };
    for (const auto& [text, amount] : lines) {
        auto* row = new QHBoxLayout;
        QLabel* t = label(text, 14, QColor(CREAM), true);
        QLabel* a = label(amount, 14, QColor(GOLD));
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The text takes all the spare width, which lines the amounts up at the right edge from
        // row to row.
        row->addWidget(t, 1);
        row->addWidget(a);
        rows->addLayout(row);
    }
    parent->addWidget(table);
    QLabel* note = _text(parent, CrownsView::earning_note(r), 12, DIM, true);
    note->setObjectName(QStringLiteral("CrownsHowNote"));
}

void CrownsUi::_recent(QBoxLayout* parent, const CrownsView& state)
{
    _section(parent, QStringLiteral("ÚLTIMOS GANHOS"));
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("CrownsRecent"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    parent->addWidget(list);
    // A player without gains still gets the section, with a hint in place of the rows.
    if (state.recent.isEmpty()) {
        _text(rows, QStringLiteral("Jogue uma partida online para ganhar as primeiras Coroas."), 13, DIM,
              true);
        return;
    }
    // Takes the first entries in the order the state holds them, without sorting. With 6 gains the
    // two-column form shows 4 and the one-column form all 6.
    const int shown = std::min<int>(state.recent.size(), _pc() ? 4 : 8);
    for (int i = 0; i < shown; ++i) {
        const CrownsView::Gain& g = state.recent[i];
        auto* row = new QHBoxLayout;
        // Made empty so that the plain text format is in place before the gain's own label goes
        // in.
        QLabel* t = label(QString(), 13, QColor(CREAM), true);
        t->setTextFormat(Qt::PlainText);
        t->setText(g.label + QStringLiteral("  ·  ") + CrownsView::when(g.at));
        t->setObjectName(QStringLiteral("CrownsRecentLine"));
        QLabel* a = label(CrownsView::signed_amount(g.delta), 14, QColor(GOLD));
        a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(t, 1);
        row->addWidget(a);
        rows->addLayout(row);
    }
}

void CrownsUi::_buttons(QBoxLayout* parent, const CrownsView& state)
{
    QString missions = QStringLiteral("MISSÕES DO DIA");
    // With 2 of 3 missions done the caption ends in "2/3"; without missions there is no count,
    // rather than "0/0".
    if (!state.missions.isEmpty())
        missions += QStringLiteral("  ·  %1/%2").arg(state.missions_done()).arg(state.missions.size());
    // One row of the table below, whose order is the order of the buttons. go gets the doors as an
    // argument at the click, so the table itself holds no pointer to them.
    struct Door {
        QString caption;
        const char* name;
        bool on;
        std::function<void(CrownsDoors*)> go;
    };
    const Door doors[] = {
        {missions, "CrownsOpenMissions", true, [](CrownsDoors* d) { d->open_missions(); }},
        {QStringLiteral("ABRIR A LOJA DE COROAS"), "CrownsOpenStore", true,
         [](CrownsDoors* d) { d->open_store(QStringLiteral("title")); }},
        {QStringLiteral("PASSE DA TEMPORADA"), "CrownsOpenPass", true, [](CrownsDoors* d) { d->open_pass(); }},
        {QStringLiteral("APOIE UM CRIADOR"), "CrownsOpenCreator", false,
         [](CrownsDoors* d) { d->open_creator(); }},
        {QStringLiteral("TORNEIOS"), "CrownsOpenTournament", false,
         [](CrownsDoors* d) { d->open_tournament(QStringLiteral("chess")); }},
    };
    for (const Door& d : doors) {
        QPushButton* b = _door(parent, d.caption, QString::fromLatin1(d.name), d.on);
        // go is copied into the lambda because the table is a local array and is gone by the time
        // of a click. With null doors the click does nothing.
        connect(b, &QPushButton::clicked, this, [this, go = d.go] {
            // The panel may be replaced while its button runs: keep the doors at hand.
            if (CrownsDoors* doors = _doors) go(doors);
        });
    }
}

void CrownsUi::_missions(QBoxLayout* parent, const CrownsView& state)
{
    // The time until the missions change is shown only when it is above 0.
    _section(parent, QStringLiteral("MISSÕES DO DIA"),
             state.resets_in_s > 0
                 ? QStringLiteral("trocam em %1").arg(CrownsView::hours_minutes(state.resets_in_s))
                 : QString());
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("CrownsMissions"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    parent->addWidget(list);
    for (const CrownsView::Mission& m : state.missions) {
        // A finished mission gets the accented box as well as the stamp. The mission's id goes
        // into the box's object name, so each box can be found by it.
        QVBoxLayout* box = _panel(rows, m.done, QStringLiteral("Mission_") + m.id);
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        box->addLayout(top);
        QLabel* title = label(QString(), 15, QColor(CREAM), true);
        title->setTextFormat(Qt::PlainText);
        title->setText(m.title);
        title->setWordWrap(true);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        top->addWidget(title, 1);
        if (m.done) {
            auto* stamp = new monetization::Stamp(QStringLiteral("FEITA"), QStringLiteral("ok"), ts(11));
            stamp->setObjectName(QStringLiteral("MissionDone"));
            top->addWidget(stamp, 0, Qt::AlignVCenter);
        }
        top->addWidget(label(QStringLiteral("+%1").arg(m.reward), 16, QColor(GOLD)));
        auto* second = new QHBoxLayout;
        second->setSpacing(10);
        box->addLayout(second);
        // The bar uses the exact numbers while the count beside it cuts fractions: a progress of
        // 2.5 of 4 fills 62.5 percent and reads "2 / 4". Progress beyond the target stops at a
        // full bar, but the count still shows it.
        _bar(second, m.progress, m.target);
        QLabel* count = label(QStringLiteral("%1 / %2")
                                  .arg(static_cast<qint64>(m.progress))
                                  .arg(static_cast<qint64>(m.target)),
                              13, QColor(DIM), true);
        count->setObjectName(QStringLiteral("MissionCount"));
        second->addWidget(count);
    }
    // The daily cap on match crowns stands outside the mission list, so it appears even when there
    // are no missions.
    QVBoxLayout* cap = _panel(parent, false, QStringLiteral("CrownsMatchCap"));
    auto* row = new QHBoxLayout;
    row->addWidget(label(QStringLiteral("Coroas de partidas hoje"), 14, QColor(CREAM), true), 1);
    QLabel* n = label(QStringLiteral("%1 / %2").arg(state.match_today).arg(state.match_cap), 14, QColor(GOLD));
    n->setObjectName(QStringLiteral("CrownsMatchCapCount"));
    row->addWidget(n);
    cap->addLayout(row);
    // A cap of 0 is drawn against a max of 1, so with nothing earned today the bar is simply
    // empty.
    _bar(cap, state.match_today, state.match_cap, 8);
}

}  // namespace premium
