#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

namespace cosmetics {

class UnlockSource;

// What the theme manager changes outside itself: the board's theme and pieces, the forest
// sprite, the hub's home art, the backdrop behind the board, the screen's layout. The stage
// implements it.
class ThemeTarget {
public:
    // Where the board stands on screen, for placing the backdrop.
    struct BoardView {
        QSizeF visible;           // the visible area
        double board_scale = 1;   // screen pixels per board unit
        bool mobile = false;      // the board's phone presentation
        QPointF board_centre;     // the board's centre on screen
    };

    virtual ~ThemeTarget() = default;
    virtual void set_board_theme(const QString& theme_id) = 0;
    virtual QHash<QString, QImage> board_piece_textures() const = 0;
    virtual void set_board_piece_textures(const QHash<QString, QImage>& textures) = 0;
    virtual void show_forest(bool shown) = 0;
    virtual void set_home_art(const QString& path) = 0;
    virtual void relayout() = 0;
    // The hub's side of a theme change (home art and the league page's selection).
    virtual void hub_apply_theme(const QString& home_art, const QString& theme_id)
    {
        Q_UNUSED(theme_id);
        set_home_art(home_art);
    }
    // Who answers the founder and Club questions; none counts as no.
    virtual const UnlockSource* unlocks() const { return nullptr; }
    // The backdrop sprite `IronArena`: its art (null hides it), then its placement.
    virtual void set_backdrop(const std::shared_ptr<const QImage>& art) { Q_UNUSED(art); }
    virtual std::optional<BoardView> board_view() const { return std::nullopt; }
    virtual void place_backdrop(QPointF centre, double scale) { Q_UNUSED(centre); Q_UNUSED(scale); }
    // The bronze desktop rule resizes the board: its new scale, centred on the screen.
    virtual void place_board(double scale) { Q_UNUSED(scale); }
};

// The visual theme and piece set the board wears, node `ThemeManager`, kept within what the
// player has unlocked (the highest ranked league, the founder pack, the Club). Every start
// shows wood with the classic pieces again: the settings file "visual_theme.cfg" is rewritten
// at start and only tells, once, that an older version stored the piece choice "classic".
class ThemeManager : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ThemeManager";
    inline static constexpr char FILE_NAME[] = "visual_theme.cfg";
    inline static constexpr char WOOD[] = "wood";
    inline static constexpr char CLASSIC[] = "classic";
    inline static constexpr char REVIEW_ARG[] = "--conferir-ligas";
    inline static constexpr char REVIEW_QUERY[] = "conferir=ligas";
    static constexpr int NO_LEAGUE = 11;  // past every league index
    static constexpr double BRONZE_DESK_BOARD = 620.0;

    explicit ThemeManager(QObject* parent = nullptr);

    void setup(ThemeTarget* target, const QString& settings_path = {});

    bool review_all = false;
    bool migrated_classic = false;
    QString active_theme = QString::fromLatin1(WOOD);
    QString active_piece_set = QString::fromLatin1(CLASSIC);
    QString saved_theme = QString::fromLatin1(WOOD);
    QString saved_piece_set;
    int unlock_index() const { return _unlock_index; }
    QHash<QString, QImage> classic_pieces;

    // The command-line argument, or the page query, that opens every league for viewing.
    static bool review_requested(const QStringList& user_args, const QString& page_query = {});
    static int league_index_for_theme(const QString& theme_id);

    bool is_unlocked(const QString& id) const;
    // The unlock rule with the review mode off: what may be saved.
    bool truly_unlocked(const QString& id) const;

    void sync_unlocks(int index, bool confirmed);
    void revalidate();
    bool choose_theme(const QString& theme_id);
    bool choose_piece_set(const QString& piece_set_id);
    bool apply_theme(const QString& theme_id, bool persist = true);
    bool apply_piece_set(const QString& piece_set_id);
    void layout();

    // Where the backdrop goes: its scale and centre on screen, and for the bronze desktop
    // rule the board's new scale.
    struct Placement {
        double scale = 1.0;
        QPointF centre;
        std::optional<double> board_scale;
    };
    static Placement backdrop_placement(const QString& theme_id, QSizeF art,
                                        const ThemeTarget::BoardView& view);
    // The art's reference point and the width of the board painted in it.
    static QPointF reference_point(const QString& theme_id, QSizeF art);
    static double painted_board_width(const QString& theme_id);

    // The art the backdrop holds now (null under wood).
    std::shared_ptr<const QImage> backdrop_art() const { return _backdrop; }

signals:
    void theme_changed(const QString& theme_id, const QString& piece_set_id);

private:
    void _restore_piece_set();
    void _save();
    bool _unlocked(const QString& id, bool review) const;

    ThemeTarget* _target = nullptr;
    QString _path;
    int _unlock_index = 0;
    int _synced_index = -1;
    int _synced_confirmed = -1;
    std::shared_ptr<const QImage> _backdrop;
};

}  // namespace cosmetics
