#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace platform {
class AssetLocator;
}

namespace profile {

// One avatar a player can wear. `source` is "initial", "shop", "pass", "club" or "founder"
// for the fixed lists, or the id of the ladder bot that rewards it; `league` is that bot's
// league ("" for the fixed lists).
struct AvatarEntry {
    QString id;
    QString name;
    QString source;
    QString league;

    bool is_empty() const { return id.isEmpty(); }
    friend bool operator==(const AvatarEntry&, const AvatarEntry&) = default;
};

// The fixed table of every avatar: ids, Portuguese names, where each comes from and where
// its art lies among the packaged pictures. Stateless; every function is a lookup. The
// avatars won on the bot ladder are read from the ladder catalog each time the entries are
// built, so a changed ladder file needs no change here.
//
// "warrior" is the default avatar of the whole program: readers fall back to it for an id
// that is missing, unknown, locked or without art.
class AvatarCatalog {
public:
    inline static constexpr QStringView DEFAULT_ID = u"warrior";
    inline static constexpr QStringView DEFAULT_ART = u"ui_v022/assets/profile_avatar.png";
    inline static constexpr QStringView PALADIN_ART = u"profile/paladin.png";
    inline static constexpr QStringView ART_DIR = u"profile/avatars/";

    inline static constexpr std::array<QStringView, 4> INITIAL{
        u"warrior", u"archer", u"peao_branco", u"peao_negro"};
    inline static constexpr std::array<QStringView, 10> FREE_NEW{
        u"av_peao_dourado",  u"av_torre_marmore",     u"av_bispo_marmore",
        u"av_cavalo_marmore", u"av_heroi",            u"av_principe_dourado",
        u"av_tab_mogno",     u"av_tab_torneio_pixel", u"av_tab_salao_pixel",
        u"av_tab_oficina_pixel"};
    inline static constexpr std::array<QStringView, 24> SHOP{
        u"av_cavalo_dourado", u"av_rainha_marmore",      u"av_rainha_ametista",
        u"av_rei_rubi",       u"av_bispo_safira",        u"av_rei_luz",
        u"av_cavaleiro_real", u"av_cavaleiro_escarlate", u"av_guardiao_torre",
        u"av_rainha_sombria", u"av_tab_engrenagens",     u"av_tab_neon",
        u"av_tab_floresta",   u"av_tab_ametista",        u"av_tab_farao",
        u"av_tab_rubi",       u"av_tab_cristal",         u"av_tab_vulcao",
        u"av_tab_oceano",     u"av_tab_astral",          u"av_rainha_violeta",
        u"av_lorde_escarlate", u"av_peao_astuto",        u"av_cavaleiro_luar"};
    inline static constexpr std::array<QStringView, 10> PASS_FREE{
        u"av_rei_onix",           u"av_rainha_onix",      u"av_torre_onix",
        u"av_cavalo_onix",        u"av_tab_ametista_pixel", u"av_tab_gelo_pixel",
        u"av_tab_atlantida_pixel", u"av_tab_ruinas_pixel", u"av_tab_lava_pixel",
        u"av_dama_dos_bosques"};
    inline static constexpr std::array<QStringView, 7> PASS_CLUB{
        u"av_principe_sombras", u"av_principe_esmeralda", u"av_aristocrata",
        u"av_principe_deserto", u"av_principe_astral",    u"av_cavaleiro_prata",
        u"av_principe_estelar"};
    inline static constexpr std::array<QStringView, 15> CLUB{
        u"club_avatar_a",   u"club_avatar_b",     u"club_avatar_c",     u"av_rainha_purpura",
        u"av_dama_esmeralda", u"av_dama_bispo",   u"av_dama_torre",     u"av_mestre_purpura",
        u"av_rainha_neon",  u"av_tab_cidade_neon", u"av_rainha_punk",   u"av_bispa_esmeralda",
        u"av_rainha_floresta", u"av_rainha_neon_punk", u"av_bispa_ruiva"};
    inline static constexpr std::array<QStringView, 1> FOUNDER{u"fundador"};
    inline static constexpr std::array<QStringView, 9> FOUNDER_MORE{
        u"av_mestre_dourado",     u"av_mestre_sombras",       u"av_grao_mestre",
        u"av_rainha_invernal",    u"av_rei_dourado_coroa",    u"av_rainha_purpura_coroa",
        u"av_rainha_gelo",        u"av_rainha_cristal",       u"av_rei_do_trono"};
    inline static constexpr std::array<QStringView, 2> LEGEND{u"av_lenda_mistica",
                                                              u"av_rei_rubi_coroa"};

    // Ids with art of their own although no file of theirs may exist (archer and mage are cut
    // from a shared two-figure picture by the hub).
    inline static constexpr std::array<QStringView, 4> FIXED_ART{u"archer", u"mage", u"warrior",
                                                                 u"paladin"};

    inline static constexpr int FIXED_COUNT = 82;

    AvatarCatalog() = delete;

    // Every avatar in gallery order: the initial and free avatars, the ladder rewards, then
    // the shop, pass, Club and founder lists. Built afresh on every call.
    static QList<AvatarEntry> entries();
    // The same with the ladder bots given (tests, tools); `bots` as the ladder file has them.
    static QList<AvatarEntry> entries(const QJsonArray& bots);
    static QStringList ids();
    // The first entry with the id, or an empty entry.
    static AvatarEntry entry(const QString& id);

    // The table name; else the entry's name (a ladder reward without a table name is
    // "Avatar " and the bot's name); else the id itself.
    static QString display_name(const QString& id);
    // The name from the table alone, or empty.
    static QString table_name(const QString& id);

    static bool is_founder_avatar(const QString& id);
    static bool is_legend_avatar(const QString& id);
    // Avatars a player owns only after buying them or winning them in the season pass.
    static bool is_owned_avatar(const QString& id);
    static bool is_club_avatar(const QString& id);

    // The packaged art path, relative to the assets root.
    static QString art_path(const QString& id);
    static bool has_art(const QString& id);
    static bool has_art(const QString& id, const platform::AssetLocator& locator);

    // Every id that may ever need art: the fixed ids, the ladder reward ids of the name
    // table and "mage" / "paladin". The art generator paints from this list.
    static QStringList all_known_ids();
};

}  // namespace profile
