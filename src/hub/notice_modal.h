#pragma once

#include <QString>
#include <functional>

#include "ui_kit/home_modal.h"

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;

namespace hub {

// The home's one framed dialog for short messages and questions (`ui_v022/notice_modal`): a
// notice with "ENTENDI", a question with yes and no, or a three-button question (yes, an
// alternative, no). One instance serves every caller; a new notice or question replaces the
// one shown, and the replaced actions never run. Only the buttons run actions: the back
// control, the shade and Escape close without running any. The no action is one-shot.
//
// The card fits the modal body: its width follows the body, its buttons stand in a row or
// stack on narrow windows, and a text too long for the height shrinks the gaps, margins, text
// and buttons in up to twelve steps before the body clips the rest.
class NoticeModal : public ui_kit::HomeModal {
    Q_OBJECT

public:
    inline static constexpr char CARD_NAME[] = "NoticeCard";
    inline static constexpr char TEXT_NAME[] = "NoticeText";
    inline static constexpr char YES_NAME[] = "NoticeYes";
    inline static constexpr char ALT_NAME[] = "NoticeAlt";
    inline static constexpr char OK_NAME[] = "NoticeOk";
    inline static constexpr int SHRINK_STEPS = 12;

    explicit NoticeModal(QWidget* parent);

    void setup(QObject* hub, const QString& title, platform::FrameClock* clock);
    void show_notice(const QString& title, const QString& text);
    void ask(const QString& title, const QString& text, const QString& yes_text,
             const QString& no_text, std::function<void()> action,
             std::function<void()> no_action = {});
    void ask_two(const QString& title, const QString& text, const QString& yes_text,
                 std::function<void()> action, const QString& alt_text,
                 std::function<void()> alt_action, const QString& no_text);

    QFrame* card() const { return _card; }
    QLabel* text_label() const { return _text; }
    QPushButton* yes_button() const { return _yes; }
    QPushButton* alt_button() const { return _alt; }
    QPushButton* ok_button() const { return _ok; }
    // The fitting's results: stacked buttons, text size, the gaps and margins in use.
    bool stacked() const { return _stacked; }
    int text_size() const { return _text_px; }
    int column_gap() const { return _gap; }
    int button_gap() const { return _button_gap; }
    int vertical_margin() const { return _margin_v; }
    int button_height() const { return _button_h; }
    int shrink_steps_used() const { return _steps; }

protected:
    void _layout() override;

private:
    void _fit_card();
    void _shrink_to_fit();
    void _apply_sizes();
    int _needed_height() const;

    QFrame* _card = nullptr;
    QBoxLayout* _column = nullptr;
    QBoxLayout* _row = nullptr;
    QLabel* _text = nullptr;
    QPushButton* _yes = nullptr;
    QPushButton* _alt = nullptr;
    QPushButton* _ok = nullptr;
    std::function<void()> _yes_action;
    std::function<void()> _alt_action;
    std::function<void()> _no_action;
    bool _stacked = false;
    int _text_px = 26;
    int _gap = 26;
    int _button_gap = 12;
    int _margin_h = 36;
    int _margin_v = 30;
    int _button_h = 58;
    int _button_w = 300;
    int _button_px = 22;
    int _card_w = 280;
    int _steps = 0;
};

}  // namespace hub
