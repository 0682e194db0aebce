#pragma once

#include <QString>

#include "xeque/cards.h"
#include "xeque/records.h"

namespace xeque {

// "2 RAINHAS": the count and the upper-case singular (one) or plural name.
QString declared(int n, Card target);
// Under the revealed cards: "DISSE 3 REIS · TINHA 1 RAINHA E 2 CAVALOS" or "… · ERA VERDADE".
struct RevealCaption {
    QString said;     // "DISSE 3 REIS"
    QString verdict;  // "ERA VERDADE" or "TINHA …"
    bool truthful = false;
    QString text() const { return said + QStringLiteral(" · ") + verdict; }
};
RevealCaption reveal_caption(const Resolution& r);
// The safe panel's second line: "%s ESCAPOU · PRÓXIMO ACIONAMENTO: …".
QString safe_line(const QString& loser_name, double next_chance);
// The mate line for the loser.
QString mate_line(const QString& loser_name, bool loser_bluffed);

}  // namespace xeque
