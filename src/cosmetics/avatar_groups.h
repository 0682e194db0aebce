/*
 * Holds fixed tables of avatar ids, one array per group, built at compile time as UTF-16 views of
 * string literals, so reading them allocates nothing and the views stay valid for the whole run.
 * No id stands in two arrays, so a search through them finds at most one group. The code here only
 * lists ids; the rule each group stands for is applied by its readers.
 */
#pragma once

#include <QStringView>
#include <array>

// Which avatar belongs to which group decides who may wear it. The game's catalog and the
// server's checks both read these lists, so the two can never disagree.
namespace cosmetics::avatar_groups {

// The array length is part of the type: an extra id without a higher count fails to compile, while
// a count set too high leaves an empty view at the end.
inline constexpr std::array<QStringView, 4> INITIAL{
    u"warrior", u"archer", u"peao_branco", u"peao_negro"};
inline constexpr std::array<QStringView, 10> FREE_NEW{
    u"av_peao_dourado",  u"av_torre_marmore",     u"av_bispo_marmore",
    u"av_cavalo_marmore", u"av_heroi",            u"av_principe_dourado",
    u"av_tab_mogno",     u"av_tab_torneio_pixel", u"av_tab_salao_pixel",
    u"av_tab_oficina_pixel"};
inline constexpr std::array<QStringView, 24> SHOP{
    u"av_cavalo_dourado", u"av_rainha_marmore",      u"av_rainha_ametista",
    u"av_rei_rubi",       u"av_bispo_safira",        u"av_rei_luz",
    u"av_cavaleiro_real", u"av_cavaleiro_escarlate", u"av_guardiao_torre",
    u"av_rainha_sombria", u"av_tab_engrenagens",     u"av_tab_neon",
    u"av_tab_floresta",   u"av_tab_ametista",        u"av_tab_farao",
    u"av_tab_rubi",       u"av_tab_cristal",         u"av_tab_vulcao",
    u"av_tab_oceano",     u"av_tab_astral",          u"av_rainha_violeta",
    u"av_lorde_escarlate", u"av_peao_astuto",        u"av_cavaleiro_luar"};
// Ids must be compared whole, since some extend an id of another group: av_tab_ametista_pixel is
// here, av_tab_ametista is in SHOP.
inline constexpr std::array<QStringView, 10> PASS_FREE{
    u"av_rei_onix",           u"av_rainha_onix",      u"av_torre_onix",
    u"av_cavalo_onix",        u"av_tab_ametista_pixel", u"av_tab_gelo_pixel",
    u"av_tab_atlantida_pixel", u"av_tab_ruinas_pixel", u"av_tab_lava_pixel",
    u"av_dama_dos_bosques"};
inline constexpr std::array<QStringView, 7> PASS_CLUB{
    u"av_principe_sombras", u"av_principe_esmeralda", u"av_aristocrata",
    u"av_principe_deserto", u"av_principe_astral",    u"av_cavaleiro_prata",
    u"av_principe_estelar"};
// The prefix of an id does not tell its group: this list mixes club_avatar_ and av_ ids.
inline constexpr std::array<QStringView, 15> CLUB{
    u"club_avatar_a",   u"club_avatar_b",     u"club_avatar_c",     u"av_rainha_purpura",
    u"av_dama_esmeralda", u"av_dama_bispo",   u"av_dama_torre",     u"av_mestre_purpura",
    u"av_rainha_neon",  u"av_tab_cidade_neon", u"av_rainha_punk",   u"av_bispa_esmeralda",
    u"av_rainha_floresta", u"av_rainha_neon_punk", u"av_bispa_ruiva"};
inline constexpr std::array<QStringView, 1> FOUNDER{u"fundador"};
inline constexpr std::array<QStringView, 9> FOUNDER_MORE{
    u"av_mestre_dourado",     u"av_mestre_sombras",       u"av_grao_mestre",
    u"av_rainha_invernal",    u"av_rei_dourado_coroa",    u"av_rainha_purpura_coroa",
    u"av_rainha_gelo",        u"av_rainha_cristal",       u"av_rei_do_trono"};
inline constexpr std::array<QStringView, 2> LEGEND{u"av_lenda_mistica",
                                                          u"av_rei_rubi_coroa"};

}  // namespace cosmetics::avatar_groups
