#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/canvas_layer.h"

class QLabel;
class QPushButton;

namespace ui_kit {
class MobileLayout;
}

namespace ui_kit {

// A yes/no question over everything below the tooltips (depth 99): cosmetic changes
// ("CONFIRMAR TROCA?") and removing the player's photo are confirmed with it. It is a direct
// child of the window's root widget, so it outlives the screen that asked.
//
// It answers exactly once: yes, no, a press on the dim, Escape, or the box being freed
// unanswered (a closing window) - whichever comes first; `on_ok` runs only on yes and before
// the box is gone. The box is the topmost Escape-stack member while it waits (an answer-first
// member), so Escape answers "no" instead of closing the screen beneath it.
class ConfirmBox : public platform::CanvasLayer {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "ConfirmBox";
    static constexpr char AUTO_CONFIRM_ENV[] = "VELDOR_AUTO_CONFIRM";
    static constexpr int NARROW_BELOW = 700;
    static constexpr double DIM_ALPHA = 0.62;
    static constexpr char CHANGE_TITLE[] = "CONFIRMAR TROCA?";
    static constexpr char CHANGE_TEXT[] = "Você deseja mesmo aplicar %1:\n%2?";
    static constexpr char CHANGE_OK[] = "SIM, APLICAR";
    static constexpr char NO_TEXT[] = "NÃO";

    // Runs `on_ok` at once and returns null when VELDOR_AUTO_CONFIRM is exactly "1".
    // Otherwise builds a box on the root widget of `owner`'s window and returns it. `layout`
    // tells whether the phone layout is in use (null: desktop).
    static ConfirmBox* ask(QWidget* owner, const QString& title, const QString& body,
                           const QString& ok_text, std::function<void()> on_ok,
                           const QString& cancel_text = QString::fromUtf8(NO_TEXT),
                           const ui_kit::MobileLayout* layout = nullptr);
    static ConfirmBox* ask_change(QWidget* owner, const QString& what, const QString& name_text,
                                  std::function<void()> on_ok,
                                  const ui_kit::MobileLayout* layout = nullptr);

    // The size factor and the narrow test for a visible size.
    static double size_factor(const QSizeF& visible, bool phone);
    static bool is_narrow(const QSizeF& visible) { return visible.width() < NARROW_BELOW; }

    ~ConfirmBox() override;

    // Answers once; later calls do nothing. Frees the box at the end of the frame.
    void answer(bool ok);
    bool answered_already() const { return _done; }

    QLabel* title() const { return _title; }
    QLabel* body() const { return _body; }
    QPushButton* yes_button() const { return _yes; }
    QPushButton* no_button() const { return _no; }
    QWidget* panel() const { return _panel; }
    QWidget* dim() const { return _dim; }
    double k() const { return _k; }
    bool narrow() const { return _narrow; }

signals:
    void answered(bool ok);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    ConfirmBox(QWidget* root, std::function<void()> on_ok);
    void _build(const QString& title, const QString& body, const QString& ok_text,
                const QString& cancel_text, bool phone);
    void _place_panel();

    std::function<void()> _on_ok;
    bool _done = false;
    double _k = 1.0;
    bool _narrow = false;
    QWidget* _dim = nullptr;
    QWidget* _panel = nullptr;
    QLabel* _title = nullptr;
    QLabel* _body = nullptr;
    QPushButton* _no = nullptr;
    QPushButton* _yes = nullptr;
};

}  // namespace ui_kit
