/*
 * Builds the Club page from top to bottom in one pass: hero, plans, introduction, weekly report
 * and benefit grid. The membership state is first copied from the hub into a ClubFacts, and the
 * page is then laid out from that copy, while sizes, labels and shared blocks still come from the
 * hub. The view string in the facts picks the hero's text, and whether it is empty decides the
 * glow, the member buttons, the report and the card tags. Nothing is kept between builds, so a
 * change of state shows only after the hub rebuilds its page.
 */
#include "premium/premium_club_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "monetization/entitlements.h"
#include "monetization/monetization_catalog.h"
#include "monetization/monetization_state.h"
#include "monetization/premium_art.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_stamp.h"
#include "premium/page_end_stretch.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium/premium_my_club.h"
#include "premium/premium_week_chart.h"

namespace premium {

using monetization::PremiumArt;

namespace {

constexpr QRgb WARM_YELLOW = 0xf2d36b;
constexpr QRgb ORANGE = 0xf2a070;

// The build reads icon as Latin-1 and title and text as UTF-8, so accents belong in the last two
// only.
struct Benefit {
    const char* icon;
    const char* title;
    const char* text;
};

constexpr Benefit BENEFITS[] = {
    {"magnifier", "ANÁLISE AVANÇADA DE PARTIDAS",
     "Análises sem limite: erros, imprecisões, melhores lances, chances perdidas e momentos críticos."},
    {"target", "TREINE MEUS ERROS", "Os erros de todas as suas análises recentes viram exercícios."},
    {"sword", "TREINO PERSONALIZADO",
     "Treino na fase em que você mais erra: abertura, meio-jogo ou final."},
    {"chart", "ESTATÍSTICAS AVANÇADAS",
     "Precisão por modo, cor e fase; tendência; pontos fortes e fracos."},
    {"scroll", "RELATÓRIO SEMANAL",
     "A sua semana real: partidas, vitórias, precisão, o ponto a melhorar e o treino recomendado."},
    {"hourglass", "HISTÓRICO DETALHADO",
     "As suas partidas analisadas, organizadas para rever quando quiser."},
    {"trophy", "DESAFIOS CLUB", "Desafios semanais exclusivos, acompanhados automaticamente."},
    {"gem", "COSMÉTICOS CLUB", "Tabuleiro e peças em esmeralda, sem nenhum efeito no jogo."},
    {"seal", "SELO CLUB", "Três ícones e quinze avatares exclusivos de membros."},
    {"brush", "PERSONALIZAÇÃO PREMIUM",
     "Cores exclusivas de tabuleiro e peças; escolha de ícone, título e moldura."},
    {"star", "ACESSO ANTECIPADO",
     "O Laboratório: recursos em teste antes do lançamento geral."},
};

const QString CLOSING = QStringLiteral(
    "Escolha 30 dias ou 1 ano logo abaixo. PIX com 10% de desconto ou cartão. Sem renovação "
    "automática.");

}  // namespace

// The order is the rule: a real membership hides both simulated ones, and a simulated subscription
// hides the founder's trial. An empty result means no Club at all, and a null state leaves just
// the real membership to decide.
QString ClubPage::active_view(bool club_real, const monetization::MonetizationState* state)
{
    if (club_real) return QStringLiteral("server");
    if (state && state->club_subscription_view()) return QStringLiteral("subscription");
    if (state && state->founder_trial_view()) return QStringLiteral("trial");
    return {};
}

// A hub without a home or entitlements passes a null state, so a real membership still counts
// there.
QString ClubPage::active_view(const PremiumHub* hub)
{
    const monetization::Entitlements* e = hub->home ? hub->home->entitlements() : nullptr;
    return active_view(hub->club_real(), e ? e->test_state() : nullptr);
}

// Cuts the date by position, expecting YYYY-MM-DD at the start: the year from 0, the month from 5,
// the day from 8. Text shorter than ten characters gives no date part. A days_left of 12 adds "
// (faltam 12 dias).", 0 and 1 both read "último dia", and a negative value adds nothing.
QString ClubPage::validity_text(const QString& e, int days_left)
{
    QString out;
    if (e.size() >= 10)
        out = QStringLiteral("  Válido até %1/%2/%3").arg(e.mid(8, 2), e.mid(5, 2), e.left(4));
    if (days_left >= 0)
        out += QStringLiteral(" (%1).").arg(days_left <= 1
                                                ? QStringLiteral("último dia")
                                                : QStringLiteral("faltam %1 dias").arg(days_left));
    return out;
}

QString ClubPage::benefit_tag(bool active)
{
    return active ? QStringLiteral("INCLUSO · DISPONÍVEL") : QStringLiteral("DISPONÍVEL");
}

// Without entitlements the defaults stay: no expiry text and days_left at -1, which validity_text
// and renew_warning both take as unknown.
ClubFacts ClubPage::facts_of(const PremiumHub* hub)
{
    ClubFacts f;
    f.view = active_view(hub);
    const monetization::Entitlements* e = hub->home ? hub->home->entitlements() : nullptr;
    if (e) {
        f.expires_at = e->club_expires_at();
        f.days_left = e->club_days_left();
        f.trial_too = e->test_state() && e->test_state()->founder_trial_view();
    }
    f.dev_tools = monetization::is_mock();
    f.has_home = hub->home != nullptr;
    return f;
}

void ClubPage::build(PremiumHub* hub, QWidget* parent)
{
    build(hub, parent, facts_of(hub));
}

// The parent must already have a layout, since the hero and the plans are added straight to it.
// Taking the facts as a parameter lets a caller build the page for a state the hub is not in.
void ClubPage::build(PremiumHub* hub, QWidget* parent, const ClubFacts& f)
{
    QLayout* column = parent->layout();
    const PageEndStretch end_stretch{column};
    // The trial view counts as active too, so a founder on trial gets the glow, the member buttons
    // and the "INCLUSO" tags, though the hero still shows the closing offer text.
    const bool active = !f.view.isEmpty();

    auto* hero = new monetization::Frame(QStringLiteral("club"), hub->px(30), parent);
    hero->setObjectName(QStringLiteral("ClubHero"));
    hero->glow = active;
    // The clock belongs to the home hub, so without a home the frame is left unbound.
    if (hub->home) hero->bind_clock(hub->home->frame_clock());
    // Both branches are cast to QBoxLayout because a conditional expression needs one common type.
    // The narrow layout stacks the art above the text instead of beside it.
    QBoxLayout* row = hub->narrow ? static_cast<QBoxLayout*>(new QVBoxLayout)
                                  : static_cast<QBoxLayout*>(new QHBoxLayout);
    row->setSpacing(hub->px(24));
    hero->body()->addLayout(row);
    auto* art = new QVBoxLayout;
    art->setSpacing(8);
    art->addWidget(new monetization::Glyph(QStringLiteral("book"), hub->px(hub->narrow ? 110 : 150),
                                           QColor(PremiumArt::GOLD), true, hero),
                   0, Qt::AlignHCenter);
    auto* smalls = new QHBoxLayout;
    smalls->setSpacing(8);
    for (const char* k : {"chart", "pawn", "scroll"})
        smalls->addWidget(new monetization::Glyph(QString::fromLatin1(k), hub->px(38),
                                                  QColor(PremiumArt::GOLD), true, hero));
    art->addLayout(smalls);
    art->addStretch(1);
    row->addLayout(art);

    auto* side = new QVBoxLayout;
    side->setSpacing(hub->px(10));
    auto* stamps = new QHBoxLayout;
    stamps->setSpacing(8);
    stamps->addWidget(new monetization::Stamp(QStringLiteral("30 DIAS OU 1 ANO"), QStringLiteral("info"),
                                              hub->fs(13), hero));
    stamps->addWidget(new monetization::Stamp(QStringLiteral("SEM RENOVAÇÃO AUTOMÁTICA"),
                                              QStringLiteral("info"), hub->fs(13), hero));
    stamps->addStretch(1);
    side->addLayout(stamps);
    QLabel* title = hub->label(QStringLiteral("CLUB VELDOR"), hub->fs(hub->narrow ? 34 : 48),
                               PremiumArt::GOLD, true, hero);
    title->setObjectName(QStringLiteral("ClubTitle"));
    side->addWidget(title);
    side->addWidget(hub->label(QStringLiteral("JOGUE.  ENTENDA.  EVOLUA."), hub->fs(20),
                               PremiumArt::CREAM, true, hero));
    if (active) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        // The cast relies on hub->cta building a Cta, which icon_kind needs.
        auto* open = static_cast<monetization::Cta*>(hub->cta(
            QStringLiteral("ABRIR MEU CLUB"), QStringLiteral("green"), hub->px(54), hub->fs(17), hero));
        open->icon_kind = QStringLiteral("chart");
        open->setObjectName(QStringLiteral("ClubOpenMyClub"));
        if (auto* c = qobject_cast<monetization::Cta*>(open)) c->hug_caption = true;
        // Passing hub as the context object ends the connection when the hub is destroyed, so the
        // captured pointer is not used after that.
        QObject::connect(open, &QPushButton::clicked, hub,
                         [hub] { hub->show_page(QStringLiteral("myclub")); });
        auto* pers = static_cast<monetization::Cta*>(hub->cta(
            QStringLiteral("PERSONALIZAR"), QStringLiteral("gold"), hub->px(54), hub->fs(17), hero));
        pers->icon_kind = QStringLiteral("brush");
        pers->setObjectName(QStringLiteral("ClubPersonalize"));
        if (auto* c = qobject_cast<monetization::Cta*>(pers)) c->hug_caption = true;
        QObject::connect(pers, &QPushButton::clicked, hub,
                         [hub] { hub->show_page(QStringLiteral("personalize")); });
        buttons->addWidget(open);
        buttons->addWidget(pers);
        buttons->addStretch(1);
        side->addLayout(buttons);
    }
    // Appends one paragraph to the hero's text column, so the order of the calls below is the
    // order on the page. The object name is optional.
    auto line = [&](const QString& text, QRgb colour, const char* name = nullptr) {
        QLabel* l = hub->label(text, hub->fs(17), colour, false, hero);
        if (name) l->setObjectName(QString::fromLatin1(name));
        side->addWidget(l);
        return l;
    };
    if (f.view == u"server") {
        side->addWidget(hub->status_badge(QStringLiteral("CLUB VELDOR ATIVO")));
        // validity_text starts with its own spacing, so it can follow the sentence directly; with
        // no date and no day count it adds nothing.
        line(QStringLiteral("Todos os recursos do Club estão liberados na sua conta.") +
                 validity_text(f.expires_at, f.days_left),
             PremiumArt::CREAM, "ClubActiveText");
        // Shown from 5 days left down to 0. An unknown count of -1 gives no warning.
        if (renew_warning(f.days_left))
            line(QStringLiteral("Seu Club está acabando. Renove para não perder as vantagens."),
                 WARM_YELLOW, "ClubRenewWarning");
        line(QStringLiteral("Para renovar, escolha 30 dias ou 1 ano logo abaixo: os dias são "
                            "somados aos que ainda restam."),
             PremiumArt::MUTED);
    } else if (f.view == u"subscription") {
        side->addWidget(hub->status_badge(QStringLiteral("CLUB VELDOR ATIVO")));
        line(QStringLiteral("Sua assinatura de teste está ativa. Todos os recursos do Club estão "
                            "liberados."),
             PremiumArt::CREAM, "ClubActiveText");
        line(QStringLiteral("Estado de desenvolvimento (simulação): nenhuma cobrança real."), ORANGE);
        if (f.dev_tools) {
            QPushButton* off = hub->cta(QStringLiteral("DESATIVAR CLUB"), QStringLiteral("ember"),
                                        hub->px(48), hub->fs(16), hero);
            off->setObjectName(QStringLiteral("DeactivateClub"));
            if (auto* c = qobject_cast<monetization::Cta*>(off)) c->hug_caption = true;
            // Finds the state again at the click instead of capturing it at build time, and checks
            // each pointer on the way. The rebuild must come after the change, because the page on
            // screen was laid out from the earlier facts.
            QObject::connect(off, &QPushButton::clicked, hub, [hub] {
                monetization::Entitlements* e = hub->home ? hub->home->entitlements() : nullptr;
                if (e && e->test_state()) e->test_state()->mock_deactivate_club();
                hub->_rebuild();
            });
            side->addWidget(off, 0, Qt::AlignLeft);
        }
        // active_view reports the subscription first and so hides a trial running beside it; this
        // line keeps the trial visible.
        if (f.trial_too)
            line(QStringLiteral("Você também tem %1 dias de Club como benefício Fundador (simulação).")
                     .arg(monetization::FOUNDER_CLUB_DAYS),
                 PremiumArt::MUTED);
    } else {
        // This branch serves both the trial and visitors without Club. The trial adds its badge
        // and notice, then both end with the same closing text.
        if (f.view == u"trial") {
            side->addWidget(hub->status_badge(
                QStringLiteral("%1 DIAS DE CLUB · BENEFÍCIO FUNDADOR · SIMULAÇÃO")
                    .arg(monetization::FOUNDER_CLUB_DAYS)));
            line(QStringLiteral("Benefício simulado do Pacote Fundador. Não é uma assinatura."), ORANGE);
        }
        line(CLOSING, PremiumArt::CREAM, "ClubClosing");
    }
    side->addStretch(1);
    row->addLayout(side, 1);
    column->addWidget(hero);
    // The plans are added for members too and must come right after the hero, whose texts send the
    // reader to the choice "logo abaixo".
    column->addWidget(hub->club_plans());

    QVBoxLayout* idea = hub->section(parent, QStringLiteral("JOGUE. ENTENDA. EVOLUA."),
                                        QStringLiteral("book"), QStringLiteral("club"));
    QWidget* idea_frame = idea->parentWidget();
    idea->addWidget(hub->label(
        QStringLiteral("O Club VELDOR transforma as suas partidas em aprendizado.\n\nComo membro, "
                       "você analisa o seu jogo, encontra os seus erros recorrentes, acompanha a "
                       "sua evolução e recebe treinos feitos para os pontos que mais precisam "
                       "melhorar."),
        hub->fs(17), PremiumArt::CREAM, false, idea_frame));

    // The real report needs the home hub. An active membership on a hub without one therefore
    // falls back to the sample.
    if (active && f.has_home)
        MyClubPage::weekly(hub, parent);
    else
        sample_report(hub, parent);

    QVBoxLayout* ben = hub->section(parent, QStringLiteral("BENEFÍCIOS DO CLUB"),
                                    QStringLiteral("star"), QStringLiteral("club"));
    const int cols = hub->columns_for(3);
    // Passing a null parent keeps grid from placing the holder itself, so it can be named and put
    // inside the section.
    QGridLayout* g = hub->grid(nullptr, cols);
    g->parentWidget()->setObjectName(QStringLiteral("ClubBenefits"));
    ben->addWidget(g->parentWidget());
    int i = 0;
    // Cards fill the grid row by row: with 3 columns the card at i = 4 lands in row 1, column 1,
    // and the 11 cards take four rows, the last holding two.
    for (const Benefit& b : BENEFITS) {
        g->addWidget(hub->benefit_card(g->parentWidget(), QString::fromLatin1(b.icon),
                                       QString::fromUtf8(b.title), QString::fromUtf8(b.text),
                                       benefit_tag(active), QStringLiteral("ok")),
                     i / cols, i % cols);
        ++i;
    }
    ben->addWidget(hub->fair_play_note());
}

// Fills the same report_body that MyClubPage offers with fixed figures, and puts a stamp above
// them that marks the report as an example.
void ClubPage::sample_report(PremiumHub* hub, QWidget* parent)
{
    QVBoxLayout* col = hub->section(parent, QStringLiteral("SUA SEMANA"), QStringLiteral("scroll"),
                                    QStringLiteral("parchment"));
    QWidget* frame = col->parentWidget();
    frame->setObjectName(QStringLiteral("WeeklyReport"));
    // Gold does not read on parchment.
    if (auto* t = frame->findChild<QLabel*>(QStringLiteral("SectionTitle")))
        t->setStyleSheet(QStringLiteral("color:#3a2a12;background:transparent;"));
    col->addWidget(new monetization::Stamp(QStringLiteral("EXEMPLO DE RELATÓRIO"),
                                           QStringLiteral("info"), hub->fs(13), frame),
                   0, Qt::AlignLeft);
    // The seven values 2, 1, 3, 0, 2, 3, 1 add up to 12, the number of games in the first figure.
    // Change them together, or the example contradicts itself.
    MyClubPage::report_body(hub, frame, col,
                            {{QStringLiteral("12"), QStringLiteral("partidas")},
                             {QStringLiteral("7"), QStringLiteral("vitórias")},
                             {QStringLiteral("3"), QStringLiteral("erros recorrentes")}},
                            {2, 1, 3, 0, 2, 3, 1}, 3,
                            {{QStringLiteral("target"), QStringLiteral("Ponto para melhorar"),
                              QStringLiteral("Finais de torre")},
                             {QStringLiteral("sword"), QStringLiteral("Treino recomendado"),
                              QStringLiteral("8 exercícios")}},
                            QStringLiteral("ReportChart"));
}

}  // namespace premium
