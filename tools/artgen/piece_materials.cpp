/*
 * Holds the colour and surface recipes of the piece sets and hands them out by id and side.
 * theme() picks the recipe for a board theme and passes the founder and club sets on to
 * colour_set(), which other art can also call directly. Each lookup builds a fresh PieceMaterial
 * through make(), so callers may change their copy freely. No lookup fails: an unknown id ends at
 * the club set.
 */
#include "artgen/piece_materials.h"

namespace artgen {

namespace {

using Surface = PieceMaterial::Surface;

// Expects "#rrggbb". QColor turns a malformed string into an invalid colour without raising an
// error, so a typing slip shows only in the picture.
QColor hex(const char* s)
{
    return QColor(QString::fromLatin1(s));
}

// The six colours come in a fixed order, outline, shadow, base, light, rim, detail, and are all
// plain strings, so the compiler cannot notice two that are swapped. A set without trim must still
// pass nullptr to reach the seed.
PieceMaterial make(const char* outline, const char* shadow, const char* base, const char* light,
                   const char* rim, const char* detail, Surface surface, double strength,
                   double shine, const char* trim = nullptr, unsigned seed = 7)
{
    PieceMaterial m;
    m.outline = hex(outline);
    m.shadow = hex(shadow);
    m.base = hex(base);
    m.light = hex(light);
    m.rim = hex(rim);
    m.detail = hex(detail);
    // Alpha 0 is the mark for "no trim" that PieceMaterial defines; a default QColor would be an
    // invalid black with full alpha instead.
    m.trim = trim ? hex(trim) : QColor(0, 0, 0, 0);
    m.surface = surface;
    m.surface_strength = strength;
    m.shine = shine;
    m.seed = seed;
    return m;
}

}  // namespace

// Both sides use the same grain as the wood theme but much fainter, 0.16 and 0.22 against 0.55 and
// 0.6. These sets have no id and are not in theme_ids().
PieceMaterial PieceMaterials::classic(bool white)
{
    // Ivory and ebony: the light set keeps a warm brown outline so it reads on light wood,
    // the dark set a near-black one with a warm reflected rim so it reads on dark wood.
    return white ? make("#2a1a0d", "#a88c62", "#e6d6ae", "#f8efd8", "#c9b185", "#5a4026",
                        Surface::Grain, 0.16, 0.45, nullptr, 11)
                 : make("#0a0706", "#15110f", "#302824", "#665548", "#8a6d52", "#d8b56a",
                        Surface::Grain, 0.22, 0.42, nullptr, 12);
}

// Every id here has a branch in theme(), except "club", which is its final fallback. An id added
// only to this list would silently get the club pieces.
QStringList PieceMaterials::theme_ids()
{
    return {"wood",     "iron",   "bronze",        "silver",     "gold",     "platina", "esmeralda",
            "diamante", "mestre", "grande_mestre", "challenger", "fundador", "club"};
}

// w selects the light set, otherwise the dark one. Seeds follow a pattern, with 1 as the last
// digit for light and 2 for dark, and none is used twice, so no two sets share a seed. The dark
// side never has a stronger shine than the light side of its theme.
PieceMaterial PieceMaterials::theme(const QString& id, bool w)
{
    // Wood and iron are the plain themes: they pass no trim, while each theme after them does.
    if (id == "wood")
        return w ? make("#2b160a", "#a8773f", "#d9a866", "#f2cf92", "#c08c52", "#4d2b12",
                        Surface::Grain, 0.55, 0.25, nullptr, 21)
                 : make("#120804", "#2e1509", "#5a2e17", "#8a5331", "#a8704a", "#e0b070",
                        Surface::Grain, 0.6, 0.2, nullptr, 22);
    if (id == "iron")
        return w ? make("#14171b", "#7c8188", "#b9bdc3", "#e3e6ea", "#9aa0a8", "#2a2e34",
                        Surface::Brushed, 0.5, 0.55, nullptr, 31)
                 : make("#060708", "#1c1f23", "#3d434a", "#6c737c", "#88909a", "#b9c0c8",
                        Surface::Brushed, 0.55, 0.45, nullptr, 32);
    if (id == "bronze")
        return w ? make("#2a1507", "#9a5e2c", "#d0904f", "#f3c48a", "#b87a44", "#4a2a10",
                        Surface::Brushed, 0.35, 0.6, "#f5d39a", 41)
                 : make("#120803", "#3a1e0c", "#6e4020", "#a86a3a", "#c4864e", "#f0c080",
                        Surface::Brushed, 0.4, 0.45, "#d39a5c", 42);
    if (id == "silver")
        return w ? make("#1b2029", "#8e96a3", "#cfd5dc", "#f7f9fb", "#aab2bd", "#3a4150",
                        Surface::Brushed, 0.3, 0.8, "#ffffff", 51)
                 : make("#090b10", "#242a38", "#4c566e", "#8390aa", "#a6b2c8", "#dfe6f2",
                        Surface::Brushed, 0.35, 0.6, "#c8d2e2", 52);
    // The two sides differ in kind: the light set is brushed metal, the dark one smooth with
    // strength 0, so no texture shows. Its trim and detail have the same value as Gilding::GOLD.
    if (id == "gold")
        return w ? make("#3a2404", "#b07f22", "#e6b04a", "#ffe49a", "#c8922e", "#5a3a08",
                        Surface::Brushed, 0.25, 0.85, "#fff2c0", 61)
                 : make("#0d0904", "#231a0e", "#3d2f1c", "#66513a", "#8a6c3c", "#f2c66d",
                        Surface::Smooth, 0.0, 0.4, "#f2c66d", 62);
    // Rim and trim share one colour on both sides, so the reflected edge light matches the lines
    // on the collars. The diamante and mestre sets do the same with their own colours.
    if (id == "platina")
        return w ? make("#1a2630", "#98aab4", "#d6e2e8", "#ffffff", "#a5dbe7", "#2e4250",
                        Surface::Marble, 0.25, 0.9, "#a5dbe7", 71)
                 : make("#070c11", "#1f2d3a", "#3f5567", "#7892a6", "#a5dbe7", "#d4e4e8",
                        Surface::Marble, 0.3, 0.6, "#a5dbe7", 72);
    if (id == "esmeralda")
        return w ? make("#12291c", "#93ad7e", "#cfe0b2", "#f1f8e2", "#a6c890", "#2d4a30",
                        Surface::Marble, 0.4, 0.6, "#70dba6", 81)
                 : make("#03100a", "#0c3323", "#17583c", "#3a9a6a", "#70dba6", "#d6f5c8",
                        Surface::Marble, 0.5, 0.55, "#f2c66d", 82);
    // The only theme with the Facets surface.
    if (id == "diamante")
        return w ? make("#14253c", "#9fb4d4", "#dbe6f8", "#ffffff", "#9fe7ff", "#37557a",
                        Surface::Facets, 0.55, 0.9, "#9fe7ff", 91)
                 : make("#040a16", "#0f2440", "#26497a", "#5586c4", "#9fe7ff", "#cfefff",
                        Surface::Facets, 0.6, 0.7, "#9fe7ff", 92);
    if (id == "mestre")
        return w ? make("#2a1f36", "#b7a58a", "#e6d9bf", "#fbf3e2", "#cdaae8", "#4a3a5a",
                        Surface::Marble, 0.3, 0.5, "#cdaae8", 101)
                 : make("#0c0712", "#25173a", "#463063", "#7a5aa0", "#cdaae8", "#eddcff",
                        Surface::Marble, 0.45, 0.5, "#cdaae8", 102);
    if (id == "grande_mestre")
        return w ? make("#3a1a14", "#bfa070", "#ecd6a8", "#fff4d8", "#e0b870", "#5a2b1c",
                        Surface::Marble, 0.2, 0.55, "#efbd67", 111)
                 : make("#12050a", "#3a0f1c", "#62202f", "#9a3f50", "#d06a70", "#f5d38a",
                        Surface::Marble, 0.35, 0.5, "#efbd67", 112);
    if (id == "challenger")
        return w ? make("#142238", "#a8bcd2", "#dceaf8", "#ffffff", "#b8dcff", "#2c4566",
                        Surface::Brushed, 0.2, 0.85, "#ffd476", 121)
                 : make("#03070f", "#0e1a2e", "#1f3454", "#3d6290", "#7fb4f0", "#ffe7a8",
                        Surface::Brushed, 0.25, 0.6, "#ffd476", 122);
    // These two live in colour_set(), so the board theme and direct callers, such as the club
    // seals, get identical pieces.
    if (id == "fundador") return colour_set("fundador", w);
    return colour_set("club", w);
}

// Only "fundador" is tested; every other id gives the club colours. In both sets the light side is
// faintly marbled and the dark side smooth, with strength 0.
PieceMaterial PieceMaterials::colour_set(const QString& id, bool w)
{
    if (id == "fundador")
        return w ? make("#3a2608", "#c8b27c", "#f6e7b8", "#fffaea", "#e2c47e", "#6a4a14",
                        Surface::Marble, 0.18, 0.6, "#ffd36b", 131)
                 : make("#050403", "#0e0c0a", "#1d1a17", "#46403a", "#8a7040", "#ffd36b",
                        Surface::Smooth, 0.0, 0.35, "#ffd36b", 132);
    return w ? make("#17261f", "#bdb8a6", "#f2efe2", "#ffffff", "#cfd9c8", "#24463a",
                    Surface::Marble, 0.15, 0.55, "#7fe0b0", 141)
             : make("#020a07", "#0a2219", "#123a2c", "#2e6a52", "#7fe0b0", "#f2c66d",
                    Surface::Smooth, 0.0, 0.45, "#f2c66d", 142);
}

}  // namespace artgen
