#pragma once

#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QStringList>

#include "hub/design_box.h"

class QLabel;
class QLineEdit;

namespace hub {

class HomeHost;

// The profile plate at the top right of the desk home: the framed card with the portrait,
// the name, the league line and its bar, the title line, the league badge and the status
// phrase, a short text the player writes for the profile and the game server keeps. Without
// a phrase it shows a default quote with its author. A press on the plate asks for the
// profile page; the pencil opens an editor in place that sends the phrase through the account.
//
// Editor states: closed; open and editable; open and read-only for a guest ("Entre na sua
// conta para salvar."); waiting ("salvando…", read-only) until the server confirms (closes and
// repaints) or refuses (editable again with the server's message). Enter, the input losing
// focus or a press outside saves; an unchanged text closes without sending; Escape, a second
// outside press and any page change close without saving.
class ProfilePlate : public DesignBox {
    Q_OBJECT

public:
    inline static constexpr char STATUS_DEFAULT[] = "“O xadrez é a ginástica da inteligência.”";
    inline static constexpr char STATUS_DEFAULT_AUTHOR[] = "— Gottfried Leibniz";
    inline static constexpr int STATUS_MAX = 40;
    inline static constexpr double STATUS_ROOM = 276.0;
    inline static constexpr double NAME_ROOM = 146.0;

    ProfilePlate(HomeHost* home, QWidget* parent = nullptr);

    // The plate's rectangle on the desk (the under-picture's, around the plate body).
    static QRectF outer_rect();

    void set_name(const QString& name);
    QString name() const;
    int name_px() const { return _name_px; }
    void set_portrait(const QImage& picture);
    QWidget* portrait_widget() const { return _portrait; }
    void set_league(const QString& league_name, int lp);
    QString league_text() const;
    // The league badge picture; without one the plate draws the Madeira shield.
    void set_badge(const QImage& badge);
    double bar_fill() const { return _fill; }

    // The phrase.
    QString status_text() const;  // the account's phrase, or empty
    void refresh_status();
    QString shown_status() const;
    int status_px() const { return _status_px; }
    bool author_shown() const;

    // The editor.
    void open_status_editor();
    void close_status_editor();
    void save_status();
    void on_status_saved(const QString& status);
    void on_status_failed(const QString& code, const QString& message);
    bool editing() const { return _editing; }
    bool editor_open() const;
    bool is_editor_part(const QWidget* w) const;
    void outside_press();
    QLineEdit* status_input() const { return _input; }
    QLabel* status_note() const { return _note; }
    QLabel* status_count() const { return _count; }
    QPushButton* plate_button() const { return _button; }
    QPushButton* status_edit_button() const { return _pencil; }

    // The two-line fit of a phrase: the text (lines joined by a line break) and its size.
    struct Wrapped {
        QString text;
        int px = 16;
    };
    static Wrapped wrap_status(const QString& text, double room = STATUS_ROOM);
    static QStringList wrap_words(const QString& text, const QFont& font, double room);
    static QFont status_font(int px);
    static QFont name_font(int px);
    // The name size: 30 down to 16 until the name fits 146 units.
    static int fit_name_px(const QString& name);

signals:
    void profile_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build_editor();
    void _count_changed();
    int _status_max() const;
    void _note_text(const QString& text, const QColor& colour);

    HomeHost* _home = nullptr;
    QPushButton* _button = nullptr;
    QPushButton* _pencil = nullptr;
    QWidget* _portrait = nullptr;
    QLabel* _name = nullptr;
    QLabel* _league = nullptr;
    QWidget* _bar = nullptr;
    QWidget* _badge = nullptr;
    QLabel* _status = nullptr;
    QLabel* _author = nullptr;
    QWidget* _editor = nullptr;
    QLineEdit* _input = nullptr;
    QLabel* _note = nullptr;
    QLabel* _count = nullptr;
    bool _editing = false;
    int _name_px = 30;
    int _status_px = 16;
    double _fill = 0.0;
};

}  // namespace hub
