/*
 * Builds the founder package page: hero, plans, an owner's reward block, the idea, the reasons,
 * the benefits and a closing button. The ownership state is first copied from the hub into a
 * FounderFacts, and that copy decides which blocks appear and how they are worded. Owners get a
 * badge, their number and the way into the founders' group; others get a prompt to choose and,
 * while the offer is open, a purchase button at the bottom. A simulated ownership follows the
 * owner's path but is marked as a simulation. Page changes, payment and the group link are left to
 * the hub.
 */
#include "premium/premium_founder_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "monetization/monetization_catalog.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "platform/asset_locator.h"
#include "premium/page_end_stretch.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"

namespace premium {

using monetization::PremiumArt;

namespace {

// The build reads icon as Latin-1 and line as UTF-8, so accents belong in line only.
struct Why {
    const char* icon;
    const char* line;
};

constexpr Why WHY[] = {
    {"hammer", "Ajuda no desenvolvimento do VELDOR"},
    {"server", "Ajuda a manter servidores e infraestrutura"},
    {"star", "Apoia a criação de novos recursos"},
    {"people", "Participa da primeira geração da comunidade"},
    {"shield", "Recebe uma identidade permanente"},
    {"chat", "Fica mais perto do desenvolvimento"},
    {"crown", "Tem acesso a benefícios exclusivos de lançamento"},
};

struct Benefit {
    const char* icon;
    const char* title;
    const char* text;
    // Marks the benefit that consists of Club days. benefit_tag words it differently and announces
    // it even to people who do not own the package.
    bool trial;
};

constexpr Benefit BENEFITS[] = {
    {"seal", "SELO FUNDADOR PERMANENTE",
     "Um emblema ao lado do seu nome, no perfil e na tela inicial.", false},
    {"crown", "10 AVATARES EXCLUSIVOS DE FUNDADOR",
     "O retrato do Fundador e nove avatares reservados a quem apoiou o começo, e mais dois só "
     "para o Fundador Lendário.",
     false},
    {"scroll", "TÍTULO EXCLUSIVO", "O título “Fundador do Reino”.", false},
    {"frame", "MOLDURA DE PERFIL EXCLUSIVA", "Um visual especial reservado aos Fundadores.", false},
    {"pawn", "CONJUNTO DE PEÇAS FUNDADOR",
     "Peças de marfim dourado e obsidiana, fora da progressão do ranqueado.", false},
    {"castle", "UNIVERSO FUNDADOR",
     "Um salão do reino em obsidiana e ouro, com um tabuleiro próprio.", false},
    {"chat", "COMUNIDADE DOS FUNDADORES", "O grupo de WhatsApp só dos Fundadores.", false},
    {"hourglass", "ACESSO ANTECIPADO",
     "Um laboratório de novos recursos em teste antes do lançamento geral.", false},
    {"megaphone", "DESTAQUE SOCIAL",
     "O seu selo é visto pelos outros: amigos, chat, convites e partidas.", false},
    {"calendar", "90 DIAS DE CLUB VELDOR",
     "Três meses de Club inclusos (um ano com o Fundador Lendário).", true},
};

// The founder emblem in its square, its proportions kept; the crown in a ring without it.
class Emblem : public QWidget {
public:
    // Loads the art once, so painting does not touch the disk. A missing or unreadable file leaves
    // _art null, and paintEvent then draws the ring instead.
    Emblem(int side, QWidget* parent) : QWidget(parent)
    {
        setFixedSize(side, side);
        setObjectName(QStringLiteral("FounderEmblem"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString path = platform::AssetLocator().path(QString::fromLatin1(FounderPage::BADGE));
        if (!path.isEmpty()) _art = QImage(path);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!_art.isNull()) {
            // Fits the art inside the widget and centres it: art of 400 by 200 in a square of 300
            // becomes 300 by 150 and starts 75 pixels down.
            const QSizeF s = QSizeF(_art.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            p.drawImage(QRectF(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s), _art);
            return;
        }
        // The inset of 6 leaves room for the outer ring's pen, which is 4 wide and reaches 2
        // pixels past the ellipse; without it the edge would be cut off.
        const QRectF r = QRectF(rect()).adjusted(6, 6, -6, -6);
        QRadialGradient g(r.center(), r.width() / 2);
        g.setColorAt(0, QColor(70, 52, 20));
        g.setColorAt(1, QColor(18, 14, 8));
        p.setBrush(g);
        p.setPen(QPen(QColor(PremiumArt::GOLD), 4));
        p.drawEllipse(r);
        p.setPen(QPen(QColor(PremiumArt::GOLD_MID), 2));
        p.drawEllipse(r.adjusted(12, 12, -12, -12));
        // Taking 24% off each side leaves the crown the middle 52% of the ring, about 150 pixels
        // in an emblem of 300.
        PremiumHub::draw_icon(p, QStringLiteral("crown"), r.adjusted(r.width() * 0.24, r.height() * 0.24,
                                                                      -r.width() * 0.24, -r.height() * 0.24),
                              QColor(PremiumArt::GOLD));
    }

private:
    QImage _art;
};

}  // namespace

// Returns the stamp's text and then its tone, or an empty list when the card should carry no
// stamp. Someone who does not own the package sees a tag on the Club days only. Real ownership
// comes before the simulated wording, so "SIMULAÇÃO" and "TESTE" appear just for an owner whose
// purchase is not real.
QStringList FounderPage::benefit_tag(const FounderFacts& f, bool trial)
{
    const int days = monetization::FOUNDER_CLUB_DAYS;
    if (!f.owned)
        return trial ? QStringList{QStringLiteral("BENEFÍCIO FUTURO"), QStringLiteral("soon")} : QStringList{};
    if (f.real)
        return {trial ? QStringLiteral("%1 DIAS DE CLUB INCLUSOS").arg(days) : QStringLiteral("LIBERADO"),
                QStringLiteral("ok")};
    return {trial ? QStringLiteral("%1 DIAS DE CLUB · BENEFÍCIO FUNDADOR · SIMULAÇÃO").arg(days)
                  : QStringLiteral("LIBERADO · TESTE"),
            QStringLiteral("ok")};
}

// A number of 7 gives "FUNDADOR VELDOR #7". Zero or less counts as no number and leaves the plain
// title.
QString FounderPage::owned_title(int number)
{
    return QStringLiteral("FUNDADOR VELDOR") +
           (number > 0 ? QStringLiteral(" #") + QString::number(number) : QString());
}

// Reads the hub once per build, so that the hero, the reward block, the tags and the bottom button
// all agree on the same state.
FounderFacts FounderPage::facts_of(const PremiumHub* hub)
{
    FounderFacts f;
    f.owned = hub->founder_owned();
    f.real = hub->founder_real();
    f.legend = hub->legend_owned();
    f.number = hub->founder_number();
    f.offer_open = hub->founder_open();
    f.deadline_text = hub->founder_deadline_text();
    return f;
}

void FounderPage::build(PremiumHub* hub, QWidget* parent)
{
    build(hub, parent, facts_of(hub));
}

// The parent must already have a layout, since the hero and the later blocks are added straight to
// it. Passing the facts in lets a caller lay the page out for a state the hub is not in.
void FounderPage::build(PremiumHub* hub, QWidget* parent, const FounderFacts& f)
{
    QLayout* column = parent->layout();
    const PageEndStretch end_stretch{column};

    // The hero.
    auto* hero = new monetization::Frame(QStringLiteral("founder"), hub->px(30), parent);
    hero->setObjectName(QStringLiteral("FounderHero"));
    hero->glow = true;
    // The clock belongs to the home hub, so a frame is bound to it only when there is a home. The
    // reward frame below follows the same rule.
    if (hub->home) hero->bind_clock(hub->home->frame_clock());
    // The casts give both branches one common type, which the conditional expression needs. A
    // narrow hub stacks the emblem above the text.
    QBoxLayout* row = hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                  : static_cast<QBoxLayout*>(new QHBoxLayout);
    row->setSpacing(hub->px(26));
    hero->body()->addLayout(row);
    row->addWidget(new Emblem(hub->px(hub->narrow ? 190 : 300), hero),
                   0, hub->narrow ? Qt::AlignHCenter : Qt::AlignVCenter);
    auto* side = new QVBoxLayout;
    side->setSpacing(hub->px(10));
    side->addWidget(new monetization::Stamp(QStringLiteral("EDIÇÃO DE LANÇAMENTO"), QStringLiteral("new"),
                                            hub->fs(14), hero),
                    0, Qt::AlignLeft);
    const QString title_text = QStringLiteral("PACOTE FUNDADOR VELDOR");
    // Only the narrow layout measures the text, because _title_px shrinks the font until the title
    // fits the column's width. The wide layout uses a fixed design size.
    QLabel* title = hub->label(title_text, hub->narrow ? hub->_title_px(title_text) : hub->fs(46),
                               PremiumArt::GOLD, true, hero);
    title->setObjectName(QStringLiteral("FounderTitle"));
    side->addWidget(title);
    QLabel* limit = hub->label(f.deadline_text, hub->fs(18), PremiumArt::CREAM, true, hero);
    limit->setObjectName(QStringLiteral("FounderLimit"));
    side->addWidget(limit);
    // Owners get their status and the way to the personalisation page; the other branch only
    // points to the plans below.
    if (f.owned) {
        side->addWidget(hub->status_badge(f.legend ? QStringLiteral("FUNDADOR LENDÁRIO")
                                                   : QStringLiteral("FUNDADOR DO REINO")));
        QLabel* owned = hub->label(owned_title(f.number), hub->fs(26), PremiumArt::GOLD, true, hero);
        owned->setObjectName(QStringLiteral("FounderOwnedTitle"));
        side->addWidget(owned);
        side->addWidget(hub->label(QStringLiteral("Você faz parte de quem esteve aqui desde o começo."),
                                   hub->fs(17), PremiumArt::CREAM, false, hero));
        // Told apart from the badge above, which looks the same for real and simulated owners;
        // this line is what shows the difference in the hero.
        if (!f.real) {
            QLabel* sim = hub->label(QStringLiteral("Estado de desenvolvimento (simulação): nenhuma "
                                                    "compra real foi feita."),
                                     hub->fs(15), 0xf2a070, false, hero);
            sim->setObjectName(QStringLiteral("FounderSimulation"));
            side->addWidget(sim);
        }
        // The cast relies on hub->cta building a Cta, which icon_kind needs.
        auto* pers = static_cast<monetization::Cta*>(
            hub->cta(QStringLiteral("PERSONALIZAR (ÍCONE, MOLDURA, UNIVERSO, PEÇAS)"), QStringLiteral("gold"),
                     hub->px(54), hub->fs(16), hero));
        pers->icon_kind = QStringLiteral("brush");
        pers->setObjectName(QStringLiteral("FounderPersonalize"));
        if (auto* c = qobject_cast<monetization::Cta*>(pers)) c->hug_caption = true;
        // With hub as the context object the connection ends when the hub is destroyed, so the
        // captured pointer is not used after that.
        QObject::connect(pers, &QPushButton::clicked, hub,
                         [hub] { hub->show_page(QStringLiteral("personalize")); });
        side->addWidget(pers, 0, Qt::AlignLeft);
    } else {
        QLabel* choose = hub->label(QStringLiteral("Escolha o seu pacote logo abaixo: Fundador ou Fundador "
                                                   "Lendário. Pagamento único, sem mensalidade."),
                                    hub->fs(17), PremiumArt::CREAM, false, hero);
        choose->setObjectName(QStringLiteral("FounderChoose"));
        side->addWidget(choose);
    }
    // Takes up the spare height, so the texts stay together at the top beside a taller emblem.
    side->addStretch(1);
    row->addLayout(side, 1);
    column->addWidget(hero);

    // Added for owners too, and right after the hero, because the prompt for new buyers says that
    // the packages are "logo abaixo".
    column->addWidget(hub->founder_plans());

    // The reward block of an owner.
    if (f.owned) {
        auto* reward = new monetization::Frame(QStringLiteral("reward"), hub->px(26), parent);
        reward->setObjectName(QStringLiteral("FounderReward"));
        reward->glow = true;
        if (hub->home) reward->bind_clock(hub->home->frame_clock());
        QVBoxLayout* rl = reward->body();
        rl->setSpacing(hub->px(10));
        rl->addWidget(new monetization::Glyph(QStringLiteral("chat"), hub->px(80), QColor(PremiumArt::GOLD),
                                              true, reward),
                      0, Qt::AlignHCenter);
        rl->addWidget(new monetization::Stamp(QStringLiteral("RECOMPENSA DESBLOQUEADA"), QStringLiteral("new"),
                                              hub->fs(14), reward),
                      0, Qt::AlignHCenter);
        // The list needs elements of one type, so each row is spelled as a tuple of text, design
        // size and weight. The bold flag also picks the colour: gold for the heading, cream for
        // the two sentences.
        for (const auto& [text, size, bold] :
             {std::tuple{QStringLiteral("COMUNIDADE DOS FUNDADORES"), 26, true},
              std::tuple{QStringLiteral("Seu acesso à comunidade exclusiva dos Fundadores foi liberado."), 17,
                         false},
              std::tuple{QStringLiteral("Bastidores, novidades antecipadas, sugestões e conversas sobre o "
                                        "futuro do jogo."),
                         16, false}}) {
            QLabel* l = hub->label(text, hub->fs(size), bold ? PremiumArt::GOLD : PremiumArt::CREAM, bold, reward);
            l->setAlignment(Qt::AlignCenter);
            rl->addWidget(l);
        }
        auto* join = static_cast<monetization::Cta*>(hub->cta(QStringLiteral("ENTRAR NO GRUPO DOS FUNDADORES"),
                                                              QStringLiteral("gold"), hub->px(56),
                                                              hub->fs(17), reward));
        join->icon_kind = QStringLiteral("chat");
        join->setObjectName(QStringLiteral("JoinFounderGroup"));
        if (auto* c = qobject_cast<monetization::Cta*>(join)) c->hug_caption = true;
        // The button only passes the request on; finding and opening the group is the hub's work.
        QObject::connect(join, &QPushButton::clicked, hub, [hub] { hub->open_founder_group(); });
        rl->addWidget(join, 0, Qt::AlignHCenter);
        column->addWidget(reward);
    }

    // The idea.
    QVBoxLayout* idea = hub->section(parent, QStringLiteral("O REINO COMEÇA AQUI"), QStringLiteral("crown"),
                                        QStringLiteral("founder"));
    // The label's parent is the section's frame, reached through the layout that section returns.
    idea->addWidget(hub->label(
        QStringLiteral("O Pacote Fundador é para os primeiros jogadores que acreditam no VELDOR e querem "
                       "fazer parte do começo da sua história.\n\nAlém de benefícios exclusivos e "
                       "permanentes, o Fundador apoia diretamente o desenvolvimento do jogo, a manutenção "
                       "dos servidores e a criação de novos recursos.\n\nO status de Fundador fica ligado à "
                       "sua conta como o sinal de quem esteve aqui desde o início."),
        hub->fs(17), PremiumArt::CREAM, false, idea->parentWidget()));

    // Why.
    QVBoxLayout* why = hub->section(parent, QStringLiteral("POR QUE SER FUNDADOR?"), QStringLiteral("shield"),
                                    QStringLiteral("dark"));
    {
        const int cols = hub->columns_for(2);
        // A null parent stops grid from placing the holder itself, so it can be named and added to
        // the section here.
        QGridLayout* g = hub->grid(nullptr, cols);
        g->parentWidget()->setObjectName(QStringLiteral("FounderWhy"));
        why->addWidget(g->parentWidget());
        int i = 0;
        // Cells fill the grid row by row. With 2 columns the seven reasons take four rows, and the
        // last one, i = 6, stands alone in row 3, column 0.
        for (const Why& w : WHY) {
            auto* cell = new QWidget(g->parentWidget());
            auto* cl = new QHBoxLayout(cell);
            cl->setContentsMargins(0, 0, 0, 0);
            cl->setSpacing(12);
            cl->addWidget(new monetization::Glyph(QString::fromLatin1(w.icon), hub->px(44),
                                                  QColor(PremiumArt::GOLD), true, cell));
            cl->addWidget(hub->label(QString::fromUtf8(w.line), hub->fs(17), PremiumArt::CREAM, false, cell), 1);
            g->addWidget(cell, i / cols, i % cols);
            ++i;
        }
    }

    // Benefits.
    QVBoxLayout* ben = hub->section(parent, QStringLiteral("BENEFÍCIOS DO FUNDADOR"), QStringLiteral("star"),
                                    QStringLiteral("founder"));
    {
        const int cols = hub->columns_for(3);
        QGridLayout* g = hub->grid(nullptr, cols);
        g->parentWidget()->setObjectName(QStringLiteral("FounderBenefits"));
        ben->addWidget(g->parentWidget());
        int i = 0;
        for (const Benefit& b : BENEFITS) {
            // An empty list turns into an empty tag text, for which benefit_card makes no stamp;
            // the default tone "soon" then has no effect.
            const QStringList tag = benefit_tag(f, b.trial);
            // The card does not place itself under a grid layout, so its cell is given here. With
            // 3 columns the ten benefits take four rows, and the Club days, i = 9, start the last
            // one.
            g->addWidget(hub->benefit_card(g->parentWidget(), QString::fromLatin1(b.icon),
                                           QString::fromUtf8(b.title), QString::fromUtf8(b.text),
                                           tag.value(0), tag.value(1, QStringLiteral("soon"))),
                         i / cols, i % cols);
            ++i;
        }
        ben->addWidget(hub->fair_play_note());
    }

    // Offered only while a purchase is possible: an owner has nothing left to become, and a closed
    // offer must not lead to payment.
    if (!f.owned && f.offer_open) {
        auto* go = static_cast<monetization::Cta*>(hub->cta(QStringLiteral("TORNAR-SE FUNDADOR"),
                                                            QStringLiteral("gold"), hub->px(66),
                                                            hub->fs(21), parent));
        go->shimmer = true;
        go->setObjectName(QStringLiteral("BecomeFounderBottom"));
        if (auto* c = qobject_cast<monetization::Cta*>(go)) c->hug_caption = true;
        // Opens the payment for the FOUNDER product; the legendary package is not reached from
        // this button.
        QObject::connect(go, &QPushButton::clicked, hub,
                         [hub] { hub->open_payment(QString(monetization::FOUNDER)); });
        column->addWidget(go);
        // The alignment is set afterwards because QLayout::addWidget takes no alignment argument,
        // and setAlignment finds the button only once it is in the layout. Without it the button
        // could stretch across the whole column.
        column->setAlignment(go, Qt::AlignHCenter);
    }
}

}  // namespace premium
