/*
 * Builds the founders hall page out of a snapshot of the hub's state, so the layout code reads the
 * roll, the nickname and the offer flags from one place. The small static functions decide texts,
 * tile looks and column count from their arguments alone, and build() turns their answers into
 * widgets. A hero frame comes first, then either a waiting line, an invitation, or a grid of
 * tiles, and last a button to the founder page. The hub's window measures must be set before a
 * build, because sizes and columns are worked out once and not followed afterwards.
 */
#include "premium/premium_founders_hall.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "platform/fonts.h"
#include "premium/page_end_stretch.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// A one-line label that cuts its text at its own width.
class CutLabel : public QLabel {
public:
    // The text is only stored here; the label stays blank until its first resize writes the cut
    // version.
    CutLabel(const QString& text, QWidget* parent) : QLabel(parent), _full(text)
    {
        // A nickname holding markup characters is shown letter by letter instead of being rendered
        // as rich text.
        setTextFormat(Qt::PlainText);
        setMinimumWidth(10);
        // Ignored keeps the text out of the layout's width sums. Otherwise each cut would change
        // the label's size hint and with it the column the label is cut to.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        // Cuts from the stored text, not from the one on show, so a label that grows gets its lost
        // letters back.
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};

}  // namespace

QString FoundersHall::number_text(const Founder& entry)
{
    if (entry.number <= 0) return QStringLiteral("#—");
    return QStringLiteral("#%1").arg(entry.number, 3, 10, QLatin1Char('0'));
}

bool FoundersHall::is_own(const Founder& entry, const QString& nickname)
{
    // An empty nickname matches no one; without this test a player with no nickname would own any
    // entry whose name is empty. The comparison is exact, upper and lower case included.
    return !nickname.isEmpty() && entry.nickname == nickname;
}

QString FoundersHall::tile_kind(const Founder& entry, const QString& nickname)
{
    // Legend is tested before ownership, so a player who is a legend sees the legend look and
    // stamp on their own tile, not the "own" one.
    if (entry.tier == u"legend") return QStringLiteral("legend");
    return is_own(entry, nickname) ? QStringLiteral("own") : QStringLiteral("plain");
}

QString FoundersHall::count_text(int entries)
{
    if (entries <= 0) return QStringLiteral("NENHUM FUNDADOR AINDA");
    // The second argument is the plural ending: 1 gives "1 FUNDADOR", 12 gives "12 FUNDADORES".
    return QStringLiteral("%1 FUNDADOR%2").arg(entries).arg(entries > 1 ? QStringLiteral("ES") : QString());
}

int FoundersHall::columns(bool narrow, int view_width)
{
    // A narrow window gets 2 columns whatever its width. Otherwise 1099 pixels give 3 and 1100
    // give 4.
    return narrow ? 2 : view_width < 1100 ? 3 : 4;
}

FoundersHallFacts FoundersHall::facts_of(PremiumHub* hub)
{
    FoundersHallFacts f;
    f.founders = hub->founders();
    f.loaded = hub->founders_loaded;
    account::AccountService* a = hub->_account();
    // With no account the nickname stays empty, and is_own() then marks no tile.
    if (a) f.nickname = a->profile().value(QLatin1String("nickname")).toString();
    f.offer_open = hub->founder_open();
    f.founder_owned = hub->founder_owned();
    return f;
}

void FoundersHall::build(PremiumHub* hub, QWidget* parent)
{
    build(hub, parent, facts_of(hub));
}

void FoundersHall::build(PremiumHub* hub, QWidget* parent, const FoundersHallFacts& f)
{
    // The parent must come with its layout already set: it is used below without a check.
    QLayout* column = parent->layout();
    // A named local, so it lives until build() ends, through the early return for an unloaded roll
    // as well.
    const PageEndStretch end_stretch{column};
    auto* hero = new monetization::Frame(QStringLiteral("founder"), hub->px(30), parent);
    hero->setObjectName(QStringLiteral("FoundersHallHero"));
    hero->glow = true;
    if (hub->home) hero->bind_clock(hub->home->frame_clock());
    QVBoxLayout* hl = hero->body();
    hl->setSpacing(hub->px(12));
    hl->addWidget(new monetization::Glyph(QStringLiteral("crown"), hub->px(84),
                                          QColor(PremiumArt::GOLD), true, hero),
                  0, Qt::AlignHCenter);
    const QString title_text = QStringLiteral("SALÃO DOS FUNDADORES");
    const int title_px = hub->narrow ? hub->_title_px(title_text) : hub->fs(44);
    QLabel* title = hub->label(title_text, title_px, PremiumArt::GOLD, true, hero);
    title->setObjectName(QStringLiteral("FoundersHallTitle"));
    title->setAlignment(Qt::AlignCenter);
    hl->addWidget(title);
    QLabel* line = hub->label(QStringLiteral("Quem acreditou no VELDOR desde o começo. Cada nome "
                                             "fica aqui para sempre."),
                              hub->fs(18), PremiumArt::CREAM, false, hero);
    line->setAlignment(Qt::AlignCenter);
    hl->addWidget(line);
    column->addWidget(hero);

    // A roll that has not arrived is kept apart from one that is empty. Leaving here skips the
    // count, which would otherwise announce that there are no founders yet, and the button at the
    // end.
    if (!f.loaded) {
        QLabel* wait = hub->label(QStringLiteral("Abrindo o salão…"), hub->fs(18), PremiumArt::MUTED,
                                  false, hero);
        wait->setObjectName(QStringLiteral("FoundersLoading"));
        wait->setAlignment(Qt::AlignCenter);
        hl->addWidget(wait);
        return;
    }
    QLabel* count = hub->label(count_text(int(f.founders.size())), hub->fs(20), PremiumArt::GOLD,
                               true, hero);
    count->setObjectName(QStringLiteral("FoundersCount"));
    count->setAlignment(Qt::AlignCenter);
    hl->addWidget(count);

    if (f.founders.isEmpty()) {
        QLabel* empty = hub->label(
            QStringLiteral("O primeiro lugar do salão está esperando: seja o Fundador #1."),
            hub->fs(18), PremiumArt::MUTED, false, parent);
        empty->setObjectName(QStringLiteral("FoundersEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
    } else {
        auto* grid_box = new QWidget(parent);
        grid_box->setObjectName(QStringLiteral("FoundersGrid"));
        auto* grid = new QGridLayout(grid_box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(hub->px(14));
        const int cols = columns(hub->narrow, hub->view.width());
        // Equal stretch shares the width evenly and also reserves the unused columns: two founders
        // in a four-column grid take about a quarter each instead of half.
        for (int c = 0; c < cols; ++c) grid->setColumnStretch(c, 1);
        int i = 0;
        for (const Founder& entry : f.founders) {
            const QString kind = tile_kind(entry, f.nickname);
            // The legend and own looks share one frame style; the glow, the number's colour and
            // the stamp tell them apart.
            auto* tile = new monetization::Frame(kind == u"plain" ? QStringLiteral("dark")
                                                                  : QStringLiteral("reward"),
                                                 hub->px(16), grid_box);
            tile->setObjectName(QStringLiteral("FounderTile"));
            if (kind == u"legend") {
                tile->glow = true;
                if (hub->home) tile->bind_clock(hub->home->frame_clock());
            }
            QVBoxLayout* tl = tile->body();
            tl->setSpacing(6);
            QLabel* num = hub->label(number_text(entry), hub->fs(30),
                                     kind == u"legend" ? PremiumArt::CREAM : PremiumArt::GOLD, true,
                                     tile);
            num->setObjectName(QStringLiteral("FounderNumber"));
            num->setAlignment(Qt::AlignCenter);
            tl->addWidget(num);
            auto* nick = new CutLabel(entry.nickname, tile);
            nick->setObjectName(QStringLiteral("FounderNickname"));
            // Set before the layout first sizes the label, because the cut is measured with the
            // font in force at that moment.
            nick->setFont(platform::Fonts::body_font(hub->fs(17), QFont::DemiBold));
            nick->setStyleSheet(QStringLiteral("color:#%1;background:transparent;")
                                    .arg(PremiumArt::CREAM & 0xffffff, 6, 16, QLatin1Char('0')));
            nick->setAlignment(Qt::AlignCenter);
            tl->addWidget(nick);
            if (kind != u"plain") {
                auto* stamp = new monetization::Stamp(
                    kind == u"legend" ? QStringLiteral("LENDÁRIO") : QStringLiteral("VOCÊ"),
                    kind == u"legend" ? QStringLiteral("new") : QStringLiteral("ok"), hub->fs(13),
                    tile);
                stamp->setObjectName(QStringLiteral("FounderStamp"));
                tl->addWidget(stamp, 0, Qt::AlignHCenter);
            }
            // Fills row by row in the order of the roll: with 4 columns, index 5 lands in row 1,
            // column 1, counting from zero.
            grid->addWidget(tile, i / cols, i % cols);
            ++i;
        }
        column->addWidget(grid_box);
    }

    // Offered only while the pack can still be had and the player does not own it; it also follows
    // the empty hall's invitation.
    if (f.offer_open && !f.founder_owned) {
        // The cast holds because the hub's cta() creates a Cta and merely returns it as a
        // QPushButton.
        auto* go = static_cast<monetization::Cta*>(hub->cta(QStringLiteral("QUERO MEU LUGAR NO SALÃO"),
                                                            QStringLiteral("gold"), hub->px(64),
                                                            hub->fs(20), parent));
        go->setObjectName(QStringLiteral("HallBecomeFounder"));
        if (auto* c = qobject_cast<monetization::Cta*>(go)) c->hug_caption = true;
        go->shimmer = true;
        // The click replaces the page this button sits on. That works because the hub frees old
        // page widgets later, not during the click.
        QObject::connect(go, &QPushButton::clicked, hub,
                         [hub] { hub->show_page(QStringLiteral("founder")); });
        column->addWidget(go);
        // Alignment can be set only for a widget already in the layout, so this follows addWidget.
        // It keeps the button at its own width instead of the column's.
        column->setAlignment(go, Qt::AlignHCenter);
    }
}

}  // namespace premium
