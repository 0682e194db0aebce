#pragma once

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <functional>

#include "platform/canvas_layer.h"

class QLabel;

namespace platform {
class FrameClock;
}
namespace ui_kit {
class OutlineLabel;
}

namespace ranked {

class RankedController;
class RankedUi;

// A button painted with one packaged picture in every state (brighter under the pointer,
// darker pressed, greyed when disabled) with its text in a child label `Caption`.
class PlateButton : public QPushButton {
    Q_OBJECT

public:
    PlateButton(const QString& color, QWidget* parent = nullptr);
    QString color;
    QImage plate;
    ui_kit::OutlineLabel* caption = nullptr;
    // The brightness factor of the current state (1 normal).
    double shade() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The draw offer on the match screen: `DrawButton` to offer, `DrawOfferBanner` with
// `DrawAccept` and `DrawDecline` to answer the opponent, and `DrawToast` for news. The
// container `DrawRematch` covers the screen and lets the pointer through where it is empty.
// It follows its controller on its own and re-checks what shows every frame.
class DrawRematchUi : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr double ASPECT = 632.0 / 185.0;
    inline static constexpr int TOAST_MS = 3500;
    inline static const QString OFFER_HINT = QStringLiteral("Oferecer empate ao adversário");
    inline static const QString RANKED_HINT = QStringLiteral(
        "No Ranked, o empate só pode ser oferecido depois de 10 lances de cada lado.");

    explicit DrawRematchUi(QWidget* parent = nullptr);

    // "green" or "red".
    static PlateButton* art_button(const QString& color, const QString& text, int px,
                                   QWidget* parent = nullptr);
    static void set_caption(QPushButton* button, const QString& text, int px);

    void setup(RankedUi* ui, RankedController* controller, platform::FrameClock* clock = nullptr);
    void layout(const QRectF& board_rect, bool mobile, QWidget* resign_button = nullptr);
    void say(const QString& text, int ms = TOAST_MS);
    void sync();

    // Phones offer the draw from their action panel instead of `DrawButton`.
    inline static const QString PHONE_RANKED_NOTICE =
        QStringLiteral("No Ranked, o empate só vale depois de 10 lances de cada lado.");
    // The phone's draw action is shown: this screen's match is being played.
    bool phone_offer_shown() const;
    // Its caption: "Empate oferecido" while the player's own offer is open.
    QString phone_caption() const;
    // The press: offers when the controller allows it; in ranked, before the threshold and with
    // no offer open, says why not.
    void phone_offer();

    // Monotonic milliseconds; tests replace it.
    std::function<qint64()> now_ms;
    // On phones the board moves with the layout: its rectangle in this layer's coordinates is
    // read from here on every sync (the stage maps the board node's corners).
    std::function<QRectF()> board_source;
    qint64 toast_until = 0;
    QRectF board;
    bool mobile = false;

    PlateButton* draw_button() const { return _button; }
    QWidget* banner() const { return _banner; }
    PlateButton* accept_button() const { return _accept; }
    PlateButton* decline_button() const { return _decline; }
    QLabel* toast() const { return _toast; }
    QLabel* banner_title() const { return _title; }

private:
    void _build();
    bool _own_offer() const;
    QPointer<RankedUi> _ui;
    QPointer<RankedController> _controller;
    PlateButton* _button = nullptr;
    QWidget* _banner = nullptr;
    QLabel* _title = nullptr;
    QLabel* _explain = nullptr;
    PlateButton* _accept = nullptr;
    PlateButton* _decline = nullptr;
    QLabel* _toast = nullptr;
};

}  // namespace ranked
