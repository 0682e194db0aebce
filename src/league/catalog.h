#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>

namespace league {

// The fixed table of the eleven ranked leagues, in promotion order. The index is the league
// index the whole client and the game server use. Stateless: every function is a lookup.
class Catalog {
public:
    static constexpr int COUNT = 11;

    static constexpr std::array<QStringView, COUNT> IDS{
        u"madeira",   u"ferro",    u"bronze", u"prata",         u"ouro",       u"platina",
        u"esmeralda", u"diamante", u"mestre", u"grande_mestre", u"challenger",
    };
    static constexpr std::array<QStringView, COUNT> NAMES{
        u"Madeira",   u"Ferro",    u"Bronze", u"Prata",         u"Ouro",       u"Platina",
        u"Esmeralda", u"Diamante", u"Mestre", u"Grande Mestre", u"Challenger",
    };

    static constexpr int MIN_LP = 0;
    static constexpr int MAX_LP = 100;

    // One league as the screens show it; built on request.
    struct Entry {
        QString league_id;
        QString display_name;
        int min_lp = MIN_LP;
        int max_lp = MAX_LP;
        QString badge;
        QString piece_theme;
        QString board_theme;
        QString environment_theme;
        bool unlocked = false;
    };

    Catalog() = delete;

    // -1 for an id outside the table.
    static int index_of(QStringView id);
    // The league id at an index reported from outside; empty when out of range.
    static QString id_at(int index);
    // The league name at an index; empty when out of range.
    static QString name_at(int index);

    // The visual theme a league rewards. Only the four leagues whose theme has an English id
    // are mapped; every other id comes back unchanged.
    static QString theme_for(QStringView id);

    // `profile` is a league profile object; it only feeds `unlocked`.
    static QList<Entry> entries(const QJsonObject& profile = {});
    // An id outside the table gives the entry of the first league.
    static Entry entry(QStringView id, const QJsonObject& profile = {});

private:
    static Entry _entry_at(int index, const QJsonObject& profile);
};

}  // namespace league
