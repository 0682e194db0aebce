/*
 * Fills the crowns panel's frame with the day's missions and the rules for earning them.
 * show_missions() opens the modal and rebuilds it; _fill() then lays out a fresh column from the
 * given state, using the section builders inherited from CrownsUi. The closing button leaves this
 * panel for the crowns panel through the shared doors.
 */
#include "premium/missions_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "premium/crowns_doors.h"

namespace premium {

MissionsUi::MissionsUi(QWidget* parent) : CrownsUi(parent)
{
    setObjectName(QStringLiteral("MissionsUI"));
}

void MissionsUi::show_missions()
{
    open();
    rebuild();
}

QString MissionsUi::reset_line(int resets_in_s)
{
    // Zero or less counts as unknown and drops the whole remaining-time part; 3900 seconds adds "
    // · faltam 1h05".
    const QString left = resets_in_s > 0
                             ? QStringLiteral(" · faltam %1").arg(CrownsView::hours_minutes(resets_in_s))
                             : QString();
    return QStringLiteral(
               "Todo dia você recebe 3 missões novas. Elas trocam à meia-noite (horário de "
               "Brasília)%1.")
        .arg(left);
}

void MissionsUi::_fill(QVBoxLayout* content, const CrownsView& state, bool logged_in)
{
    // In portrait both names point to the content column itself, so the two halves stack in the
    // order they are added. On a PC they become two columns sharing the width 115 to 100.
    QBoxLayout* left = content;
    QBoxLayout* right = content;
    if (_pc()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(26);
        content->addLayout(row);
        left = _col(row, 115);
        right = _col(row, 100);
    }
    if (!logged_in) {
        _text(left, QStringLiteral("Entre na sua conta para fazer as Missões do dia e ganhar Coroas."), 17,
              CREAM);
    } else if (!state.available) {
        // The state is unavailable both before one arrives and when the economy is off; empty
        // tells the two apart, so a panel still waiting does not claim that missions are switched
        // off.
        _text(left,
              state.empty ? QStringLiteral("Abrindo as suas missões…")
                          : QStringLiteral("As Missões ainda não estão ligadas neste servidor. Volte em breve!"),
              16, CREAM);
    } else {
        _missions(left, state);
        QLabel* done = _text(left,
                             QStringLiteral("%1 de %2 missões feitas hoje")
                                 .arg(state.missions_done())
                                 .arg(state.missions.size()),
                             14, GOLD, true);
        done->setObjectName(QStringLiteral("MissionsDone"));
    }
    // Only a real side column gets a stretch here. In portrait left is the content column, and a
    // stretch would push the section below away from the missions. The cast holds because _col()
    // returns a QVBoxLayout.
    if (left != content) static_cast<QVBoxLayout*>(left)->addStretch(1);

    _section(right, QStringLiteral("COMO FUNCIONA"));
    const QString lines[] = {
        reset_line(state.resets_in_s),
        QStringLiteral("Cada missão feita dá de +15 a +40 Coroas, direto no seu cofre (não precisa resgatar)."),
        QStringLiteral("Valem partidas online contra outra pessoa (Casual e Ranqueada, a partir de %1 lances "
                       "de cada lado) e mesas de XEQUE e MARCHA REAL jogadas até o fim.")
            .arg(state.rules.min_moves),
        QStringLiteral("As Coroas de partidas têm limite de %1 por dia; as Coroas das missões contam à parte.")
            .arg(state.rules.match_cap),
        QStringLiteral("Use as Coroas na Loja de Coroas: títulos, molduras, avatares e emotes."),
    };
    for (const QString& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel* bullet = label(QStringLiteral("•"), 15, QColor(GOLD));
        row->addWidget(bullet, 0, Qt::AlignTop);
        QLabel* text = label(QString(), 14, QColor(CREAM), true);
        // The format is fixed while the label is still empty, so the line is never tried as rich
        // text.
        text->setTextFormat(Qt::PlainText);
        text->setText(line);
        text->setWordWrap(true);
        // Ignoring the width hint lets a long line wrap to the column instead of widening it.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        text->setObjectName(QStringLiteral("MissionsHowLine"));
        row->addWidget(text, 1);
        right->addLayout(row);
    }
    QPushButton* back = _door(right, QStringLiteral("VER MINHAS COROAS"), QStringLiteral("MissionsOpenCrowns"), true);
    connect(back, &QPushButton::clicked, this, [this] {
        back_to = nullptr;
        close();
        // The doors are held by a QPointer, so if they are gone the click just closes this panel.
        if (CrownsDoors* doors = _doors) doors->open_panel();
    });
    if (right != content) static_cast<QVBoxLayout*>(right)->addStretch(1);
}

}  // namespace premium
