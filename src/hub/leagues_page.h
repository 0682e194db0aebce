#pragma once

#include <QHash>

#include "hub/art_page.h"

class QLabel;
class QPushButton;

namespace ui_kit {
class ArtButton;
class OutlineLabel;
class PictureNode;
}  // namespace ui_kit

namespace hub {

class HomeHost;

// LIGAS E RANKING (page "ranking", node `RankingPage`): the painted page "ligas_bg" with the
// player's standing in the header, the eleven league tiles with their status words, the
// selected league's badge, title, availability and rewards, and the way to the board and
// piece colours.
class LeaguesPage : public ArtPage {
    Q_OBJECT

public:
    LeaguesPage(HomeHost* home, QWidget* parent = nullptr);

    void select(const QString& id);
    void refresh_status();
    void refresh_header();
    QString selected() const { return _selected; }
    QString header_text() const;
    double header_fill() const { return _fill; }
    QString status_text(const QString& id) const;
    QColor status_colour(const QString& id) const;
    QString detail_title() const;
    int detail_title_px() const { return _title_px; }
    QString chip_text() const;
    QString description() const;
    int description_px() const { return _description_px; }
    QString rewards_caption() const;
    QStringList reward_captions() const;
    QWidget* rewards_panel() const { return _rewards; }
    QWidget* selection_frame() const { return _frame; }
    ui_kit::ArtButton* tile(const QString& id) const { return _tiles.value(id); }

private:
    void _show_rewards(const QString& id, const QString& name);
    void _fit_texts();

    HomeHost* _home = nullptr;
    QString _selected = QStringLiteral("madeira");
    QHash<QString, ui_kit::ArtButton*> _tiles;
    QHash<QString, ui_kit::OutlineLabel*> _status;
    ui_kit::OutlineLabel* _header = nullptr;
    QWidget* _bar = nullptr;
    double _fill = 0;
    QWidget* _frame = nullptr;
    ui_kit::PictureNode* _badge = nullptr;
    ui_kit::OutlineLabel* _title = nullptr;
    QLabel* _chip = nullptr;
    QLabel* _description = nullptr;
    ui_kit::OutlineLabel* _caption = nullptr;
    QWidget* _rewards_under = nullptr;
    QWidget* _rewards = nullptr;
    int _title_px = 40;
    int _description_px = 21;
};

}  // namespace hub
