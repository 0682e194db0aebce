#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "marcha/cards.h"
#include "marcha/rules.h"
#include "party_fixture.h"

namespace standin_test {

// What a MARCHA REAL client makes of a snapshot: a rules object in its own frame, where it is
// seat 0, with its own hand and as many blank cards for the others as they hold. A client
// that chooses its plays on it is refused whenever the server's frame and its own disagree.
inline marcha::Rules mirror_of(const QJsonObject& snap)
{
    marcha::Rules g;
    const QJsonArray pawns = snap.value("pawns").toArray();
    for (int s = 0; s < 4 && pawns.size() == 4; ++s) {
        const QJsonArray seat = pawns[s].toArray();
        for (int i = 0; i < 4 && seat.size() == 4; ++i) {
            const QJsonObject p = seat[i].toObject();
            const auto zone = marcha::zone_from_name(p.value("zone").toString().toStdString());
            g.pawns[s][i] = {zone.value_or(marcha::Zone::home), p.value("pos").toInt(i)};
        }
    }
    for (auto& h : g.hands) h.clear();
    for (const QJsonValue& v : snap.value("my_hand").toArray())
        g.hands[0].push_back(
            marcha::rank_from_text(v.toString().toStdString()).value_or(marcha::Rank::R2));
    const QJsonArray counts = snap.value("hand_counts").toArray();
    for (int s = 1; s < 4 && counts.size() == 4; ++s)
        for (int n = 0; n < counts[s].toInt(); ++n) g.hands[s].push_back(marcha::Rank::R2);
    g.turn = snap.value("turn").toInt();
    g.round_no = snap.value("round_no").toInt(1);
    g.winner = snap.value("winner").toInt(-1);
    return g;
}

inline QStringList rank_texts(const marcha::Cards& cards)
{
    QStringList out;
    for (marcha::Rank r : cards) out << QString::fromLatin1(marcha::rank_text(r).data());
    return out;
}

inline QStringList texts_of(const QJsonArray& a)
{
    QStringList out;
    for (const QJsonValue& v : a) out << v.toString();
    return out;
}

// The table's pawns as the seat `mine` must be shown them, worked out here on their own:
// seat k of the receiver is the table's seat mine + k, and a track cell is counted from the
// receiver's gate, 19 cells per seat.
inline QJsonArray pawns_seen_by(const marcha::Rules& g, int mine)
{
    QJsonArray out;
    for (int k = 0; k < 4; ++k) {
        QJsonArray seat;
        for (const marcha::Cell& c : g.pawns[(mine + k) % 4]) {
            const int pos = c.zone == marcha::Zone::track ? (c.pos - 19 * mine + 76) % 76 : c.pos;
            seat.append(QJsonObject{{"zone", QString::fromLatin1(marcha::zone_name(c.zone).data())},
                                    {"pos", pos}});
        }
        out.append(seat);
    }
    return out;
}

// Everything a client may not change by a refused play.
inline QString marcha_state_of(const standin::MarchaRoom& r)
{
    const marcha::Rules& g = r.rules();
    QString out = QString::number(g.turn) + u'/' + QString::number(g.round_no) + u'/' +
                  QString::number(g.winner) + u'/' + QString::number(g.discard.size()) + u'/' +
                  QString::number(g.deck.size()) + u'/' +
                  QString::fromStdString(g.log.empty() ? std::string() : g.log.front());
    for (int s = 0; s < 4; ++s) {
        out += u'|' + rank_texts(g.hands[s]).join(u',') + u':';
        for (const marcha::Cell& c : g.pawns[s])
            out += QString::number(int(c.zone)) + u'.' + QString::number(c.pos) + u' ';
    }
    return out;
}

}  // namespace standin_test
