#pragma once

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;

namespace platform {
class FrameClock;
}

namespace ranked {

class RankedUi;

// The queue lobby's phone page (node `MobileRankedArt`): the home pages' scenery under a veil,
// and a scrolling column of painted bands drawn for a 900-unit-wide reference at
// s = min(width, 460) / 900 — the top band, a card per open rhythm (with the player's standing
// in ranked), the invite card in casual and the end band with the back plate. Like the desktop
// panel it decides nothing: each hit presses the lobby's real button of its name, and only
// while that button is enabled.
class MobileRankedArt : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MobileRankedArt";
    static constexpr double MAX_W = 460;
    static constexpr double NOTICE_MAX_W = 420;
    inline static const QString TEST_SERVER =
        QStringLiteral("Servidor em modo de teste: resultados NÃO ficam salvos.");

    explicit MobileRankedArt(QWidget* parent = nullptr);

    void setup(RankedUi* owner);
    void attach_clock(platform::FrameClock* clock);
    void open();
    void close();
    // Only while visible: builds the panel again and keeps the scroll position.
    void rebuild();
    void set_notice(const QString& text);
    void layout();

    double s() const { return _s; }
    double page_width() const { return _w; }
    QWidget* panel() const { return _panel; }
    QScrollArea* scroll_area() const { return _scroll; }
    QLabel* notice_box() const { return _notice; }
    bool scenery_loaded() const { return !_scene.isNull(); }
    // The hit of a caption ("BUSCAR ranked_5min", "VOLTAR"), or null.
    QPushButton* hit(const QString& caption) const;
    static QString hit_name(const QString& caption);
    // The text fitting rule of the page's labels: the reference size × s (at least 8), less one
    // until every line fits the width less 2 and, for several lines, the height plus 4.
    static int fit_px(const QString& text, const QFont& font, double px, const QSizeF& box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build();
    void _place();
    QImage _tex(const QString& name) const;
    double _band(const QString& name, double y);
    void _patch(const QImage& art, const QRectF& from, const QRectF& to, double y);
    QLabel* _label(const QString& text, const QRectF& ref, double px, const QColor& colour,
                   bool title, double y, bool wrap = false);
    QPushButton* _hit(const QRectF& ref, double y, const QString& caption,
                      std::function<QPushButton*()> target);
    void _ranked_card(double y, const QString& id, const QString& name, int minutes);
    void _casual_card(double y, const QString& name, int minutes);
    QRectF _safe() const;

    QPointer<RankedUi> _owner;
    QImage _scene;
    QScrollArea* _scroll = nullptr;
    QWidget* _body = nullptr;
    QWidget* _panel = nullptr;
    QLabel* _notice = nullptr;
    double _s = 390.0 / 900.0;
    double _w = 390.0;
    double _built_w = -1.0;
};

}  // namespace ranked
