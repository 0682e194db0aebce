#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace avatar_art {

// What one avatar picture shows. Three families share one look (a torch-lit night with soft
// glows and gold trim): a chess piece on a plinth, a head-and-shoulders figure, and a small
// board scene (painted at a quarter of the size and enlarged without smoothing when `pixel`).
struct Recipe {
    enum class Kind { Piece, Figure, Board };
    enum class Head { Bare, Crown, Tiara, Helmet, Mitre, Circlet, Hood, WizardHat, Mohawk,
                      Turban, TopHat, Leaves };
    enum class Hair { Short, Long, Bun, Wild, None };
    enum class Held { Nothing, Sword, Bow, Staff, Orb, Book, Shield };
    enum class Motif { Embers, Stars, Leaves, Snow, Neon, Sparkles, Sand, Bubbles };
    enum class Scene { Wood, Tourney, Hall, Workshop, Gears, Neon, Forest, Amethyst, Desert,
                       Ruby, Crystal, Volcano, Ocean, Astral, Ice, Atlantis, Ruins, Lava, City };

    QString id;
    Kind kind = Kind::Figure;
    // Sky and ground of the backdrop, and the glow behind the subject.
    QColor sky, ground, glow;
    Motif motif = Motif::Embers;
    // Piece: kind letter and the material name (see ScenePainter::material).
    char piece = 'K';
    QString material;
    // Figure.
    Head head = Head::Bare;
    Hair hair = Hair::Short;
    Held held = Held::Nothing;
    QColor skin, hair_colour, robe, trim, gem;
    bool glowing_eyes = false;  // a face lost in shadow (hoods, helmets) shows only its eyes
    // Board.
    Scene scene = Scene::Wood;
    bool pixel = false;
};

class Recipes {
public:
    // Every picture the avatars need, by avatar id (archer and mage included; the generator
    // puts those two on the shared two-figure sheet).
    static QList<Recipe> all();
};

}  // namespace avatar_art
