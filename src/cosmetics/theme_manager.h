#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

namespace cosmetics {

// What the theme manager changes outside itself: the board's theme and pieces, the forest
// sprite, the hub's home art, the screen's layout. The stage implements it.
class ThemeTarget {
public:
    virtual ~ThemeTarget() = default;
    virtual void set_board_theme(const QString& theme_id) = 0;
    virtual QHash<QString, QImage> board_piece_textures() const = 0;
    virtual void set_board_piece_textures(const QHash<QString, QImage>& textures) = 0;
    virtual void show_forest(bool shown) = 0;
    virtual void set_home_art(const QString& path) = 0;
    virtual void relayout() = 0;
};

// The visual theme in use, node `ThemeManager`. Themes unlock with the highest league
// reached; a locked theme is never applied. The theme galleries and the arena art around the
// board come with the cosmetics subsystem; until then the manager applies a theme's board,
// pieces and forest and keeps the player's choice in "visual_theme.cfg".
class ThemeManager : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ThemeManager";
    inline static constexpr char FILE_NAME[] = "visual_theme.cfg";
    inline static constexpr char WOOD[] = "wood";
    inline static constexpr char REVIEW_ARG[] = "--conferir-ligas";

    explicit ThemeManager(QObject* parent = nullptr);

    // Takes the target, copies the board's first pieces as the classic set and starts on wood
    // (rewriting the settings file, as every start does).
    void setup(ThemeTarget* target, const QString& settings_path = {});

    bool review_all = false;
    bool migrated_classic = false;
    QString active_theme = QString::fromLatin1(WOOD);
    QString active_piece_set = QString::fromLatin1(WOOD);
    QString saved_theme() const { return _saved; }
    int unlock_index() const { return _unlock_index; }

    static bool review_requested(const QStringList& user_args);
    bool is_unlocked(const QString& theme_id) const;

    void revalidate();
    void sync_unlocks(int index, bool confirmed);
    bool apply_theme(const QString& theme_id, bool persist = true);
    void layout();

signals:
    void theme_changed(const QString& theme_id, const QString& piece_set_id);

private:
    void _save();

    ThemeTarget* _target = nullptr;
    QString _path;
    QString _saved = QString::fromLatin1(WOOD);
    int _unlock_index = 0;
    int _synced_index = -1;
    int _synced_confirmed = -1;
    QHash<QString, QImage> _classic;
};

}  // namespace cosmetics
