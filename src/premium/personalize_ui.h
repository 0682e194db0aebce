#pragma once

#include <QPushButton>
#include <QString>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace premium {

class PremiumHub;

// A choosable look on the personalisation page: a preview, a title, the state word ("EM USO",
// "BLOQUEADO", "ESCOLHER") and, when locked, a short hint. The page decides what a press does.
class OptionTile : public QPushButton {
    Q_OBJECT

public:
    OptionTile(QWidget* preview, const QString& title, bool selected, bool locked,
               const QString& hint, QWidget* parent = nullptr);

    bool selected() const { return _selected; }
    bool locked() const { return _locked; }
    QString title() const { return _title; }
    QString hint() const { return _hint; }
    QLabel* state_label() const { return _state; }
    QWidget* preview() const { return _preview; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _title;
    QString _hint;
    bool _selected = false;
    bool _locked = false;
    QWidget* _preview = nullptr;
    QLabel* _state = nullptr;
};

// The premium hub's page "personalize": the badge, title and frame the others see, the board
// and piece colours, the universe and piece set the board wears, and the Laboratory's
// early-access switch. Stateless: every rebuild of the
// hub's column builds it again from the home hub's preferences and rights.
class PersonalizeUi {
public:
    PersonalizeUi() = delete;

    static void build(PremiumHub* hub, QWidget* parent);
    static OptionTile* option(PremiumHub* hub, QWidget* parent, const QString& node_name,
                              QWidget* preview, const QString& title, bool selected, bool locked,
                              const QString& hint, std::function<void()> on_pick);
    static QString short_hint(const QString& hint);
    // The text of the rights stamp after "SEUS DIREITOS: ".
    static QString rights_text(bool founder, bool club);

private:
    static void _badges(PremiumHub* hub, QWidget* parent);
    static void _titles(PremiumHub* hub, QWidget* parent);
    static void _frames(PremiumHub* hub, QWidget* parent);
    static void _board_colors(PremiumHub* hub, QWidget* parent);
    static void _universes(PremiumHub* hub, QWidget* parent);
    static void _piece_sets(PremiumHub* hub, QWidget* parent);
    static void _lab(PremiumHub* hub, QWidget* parent);
    static QWidget* _frame_preview(PremiumHub* hub, const QString& id);
};

}  // namespace premium
