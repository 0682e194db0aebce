#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "hub/art_page.h"
#include "profile/avatar_gallery.h"
#include "profile/look_gallery_hub.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace account {
class NicknameEditor;
}
namespace player {
class Look;
}
namespace profile {
class LookGallery;
}

namespace hub {

class ArtScrollbar;
class LookDetail;

class ProfileHost;

// The profile page of the desk home, page "profile", node `ProfilePage`: five collections
// (avatars, icons, frames, emotes, titles) with their states, the look detail panel with its
// apply button, the own photo's actions, the name editors and the four ranked rhythms.
class ProfilePage : public ArtPage, public profile::GalleryHub, public profile::LookGalleryHub {
    Q_OBJECT

public:
    inline static constexpr char PAGE_ID[] = "profile";
    static constexpr QSizeF REF{1774, 887};
    inline static constexpr const char* TABS[5] = {"avatars", "icons", "frames", "emotes",
                                                    "titles"};

    ProfilePage(ProfileHost* hub, QWidget* parent = nullptr);

    // Shows one tab and inspects its stored preference.
    void set_profile_tab(const QString& tab);
    QString profile_tab() const { return _tab; }
    // Every display of the look again: counts, cards, detail panel.
    void refresh();
    void focus_current_look();
    void show_note(const QString& text, bool is_error);
    // The statistics cells from the account's `ranked` map (mode id -> standing).
    void set_ranked(const QVariantMap& ranked);
    // The local name box while signed out, the account's nickname while signed in.
    void refresh_names();
    // The identity row from the badge and title in effect; hidden when neither is.
    void refresh_identity();
    // The page-art dress of a name field and of the account's nickname editor.
    static void style_name_field(QLineEdit* field, int px);
    static void style_name_editor(account::NicknameEditor* editor);
    account::NicknameEditor* nickname_editor() const;

    void inspect(const QString& tab, const QString& id);
    void request_apply_inspected();
    bool apply_inspected();

    QString inspected_badge = QStringLiteral("auto");
    QString inspected_frame;
    QString inspected_title = QStringLiteral("auto");
    QString inspected_emote;

    profile::AvatarGallery* avatar_gallery() const { return _avatars; }
    profile::LookGallery* gallery(const QString& tab) const { return _grids.value(tab); }
    QScrollArea* scroll(const QString& tab) const { return _scrolls.value(tab); }
    LookDetail* detail() const { return _detail; }
    QLabel* gallery_count() const { return _count; }
    QLabel* note() const { return _note; }
    bool note_is_error() const { return _note_error; }
    QLabel* stats_cell(const QString& rhythm_id) const { return _stats.value(rhythm_id); }
    ArtScrollbar* scroll_bar(const QString& tab) const { return _arrows.value(tab); }
    QWidget* founder_row() const { return _founder_row; }
    QLabel* founder_title_label() const { return _founder_title; }
    QLabel* founder_sub_label() const { return _founder_sub; }
    QLabel* founder_seal() const { return _founder_seal; }
    QLineEdit* local_name_field() const { return _name_field; }
    QWidget* local_name_box() const { return _name_box; }

    // Item states and names, as the grids and the panel show them.
    QString badge_state(const QString& id) const;
    QString frame_state(const QString& id) const;
    QString title_state(const QString& id) const;
    QString emote_state(const QString& id) const;
    static QString badge_display(const QString& id);
    static QString frame_display(const QString& id);
    static QString title_display(const QString& id);
    static QString emote_text(const QString& id);
    static QStringList emote_ids();

    // profile::GalleryHub
    bool avatar_unlocked(const QString& id) const override;
    QString avatar_lock_hint(const QString& id) const override;
    QImage avatar_texture(const QString& id) const override;
    QString current_avatar_id() const override;
    QImage custom_avatar() const override;

    // profile::LookGalleryHub
    player::Holdings holdings() const override;
    QString cosmetic_pref(const QString& kind) const override;
    QImage current_picture() const override;
    QString current_league() const override;
    platform::FrameClock* frame_clock() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build();
    void _build_tabs();
    void _build_galleries();
    void _fit_galleries();
    void _build_actions();
    void _build_identity();
    void _bind_names();
    void _build_stats();
    void _refresh_count();
    void _refresh_detail();
    void _fill_avatar();
    void _fill_badge();
    void _fill_frame();
    void _fill_title();
    void _fill_emote();
    QString _league_id() const;

    ProfileHost* _hub;
    player::Look* _look;
    QString _tab = QStringLiteral("avatars");
    profile::AvatarGallery* _avatars = nullptr;
    QHash<QString, profile::LookGallery*> _grids;
    QHash<QString, QScrollArea*> _scrolls;
    QHash<QString, QPushButton*> _tab_buttons;
    QHash<QString, ArtScrollbar*> _arrows;
    QWidget* _founder_row = nullptr;
    QLabel* _founder_title = nullptr;
    QLabel* _founder_sub = nullptr;
    QLabel* _founder_seal = nullptr;
    QPointer<account::NicknameEditor> _nick_editor;
    LookDetail* _detail = nullptr;
    QLabel* _count = nullptr;
    QLabel* _note = nullptr;
    bool _note_error = false;
    QHash<QString, QLabel*> _stats;
    QWidget* _name_box = nullptr;
    QLineEdit* _name_field = nullptr;
    QWidget* _info = nullptr;
    QVBoxLayout* _info_column = nullptr;
};

}  // namespace hub
