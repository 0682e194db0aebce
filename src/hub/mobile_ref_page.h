#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace ui_kit {
class OutlineLabel;
class PictureNode;
}  // namespace ui_kit

namespace hub {

class HomeHost;
class MobileHome;
class MobileHotspot;

// The host of the phone's painted pages, node `MobileRefPage`: a narrow column of art pieces
// drawn for a 900-unit-wide reference (packaged folder "ui_kit/mobile"), scaled to the screen
// by s = page width / 900, over a darkened scenery picture, scrolling when taller than the
// screen. Invisible hotspots lie over the painted buttons; live texts sit between them.
//
// The host keeps what every page shares: scale, bands, the growing parchment, hotspots,
// labels, placement and scrolling. What each page holds is MobileRefContents. Every open,
// width change and refresh rebuilds the page whole on a fresh panel ("RefPanel_" + id); a
// height change only places the panel again.
class MobileRefPage : public QWidget {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MobileRefPage";
    inline static constexpr char SCENE_PATH[] = "ui_v022/assets/r86/paginas_cenario.png";
    inline static constexpr char PIECES_FOLDER[] = "ui_kit/mobile";
    inline static constexpr double REF_W = 900.0;
    inline static constexpr double MAX_W = 460.0;
    inline static constexpr double MAIS_SCALE = 0.9;
    inline static constexpr QRgb CREAM = 0xffefe6cf;
    inline static constexpr QRgb GOLD = 0xfff5cf6a;
    inline static constexpr QRgb INK = 0xff2b1d0e;
    // The veil over the scenery: (0.014, 0.019, 0.029) at 62 %.
    inline static constexpr QRgb VEIL = 0x9e040507;

    explicit MobileRefPage(QWidget* parent = nullptr);
    ~MobileRefPage() override;

    static QStringList pages();
    static bool handles(const QString& id);
    // The art piece of that name in ui_kit/mobile ("../x/y" names ui_kit/x/y), or a null image.
    // Pieces are read once per run and shared.
    static QImage tex(const QString& name);
    // Tests point the pieces at their own assets root; empty restores the standard roots.
    static void set_assets_root_for_tests(const QString& root);

    // Page width for a screen width: min(width, 460), 0.9 of it for "mais".
    static double page_width_for(double screen_width, const QString& id);

    void setup(HomeHost* owner_hub, MobileHome* owner_mobile);
    void open(const QString& id);
    void close();
    void layout(const QRectF& full);
    void refresh();

    QString page_id() const { return _page_id; }
    bool scenery_loaded() const { return !_scenery.isNull(); }
    QScrollArea* scroll_area() const { return _scroll; }
    QWidget* body() const { return _body; }

    // For the page builders.
    QWidget* panel() const { return _panel; }
    double page_width() const { return _page_w; }
    double s() const { return _s; }
    QRectF R(double x, double y, double w, double h) const
    {
        return QRectF(x * _s, y * _s, w * _s, h * _s);
    }
    HomeHost* hub() const { return _hub; }
    MobileHome* mobile() const { return _mobile; }
    // A full-width strip of the art at reference y; its reference height (0 when missing) is
    // written to `height` when given.
    ui_kit::PictureNode* _band(QWidget* parent, const QString& name, double y,
                               double* height = nullptr);
    ui_kit::PictureNode* _piece(QWidget* parent, const QString& name, const QRectF& ref_rect);
    // `rect` is already scaled; `px` is a reference size.
    ui_kit::OutlineLabel* _label(QWidget* parent, const QString& text, const QRectF& rect,
                                 double px, const QColor& colour, const QFont& font,
                                 Qt::Alignment align = Qt::AlignCenter, double outline = 0,
                                 bool fit = true);
    // A hotspot over `ref_rect`; its glow is cut from `art`'s picture when `art` has one.
    MobileHotspot* _hot(QWidget* parent, ui_kit::PictureNode* art, const QRectF& ref_rect,
                        const QString& caption, std::function<void()> action);
    void _grow_panel(const QString& top, const QString& tile, const QString& end,
                     double end_room, QWidget* content, double pad);
    QWidget* _content_box(double x, double y, double w, double sep);
    static void _fit_inside(QWidget* node);
    // The bold and medium serif of the kit at a reference size (floor `min_px` after scaling).
    QFont serif(double px, bool bold, int min_px = 9) const;
    int scaled(double px, int min_px = 9) const;

    // The growing parchment's state, for tests.
    int tile_count() const;
    double panel_height_ref() const { return _panel ? _panel->height() / _s : 0.0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _build();
    void _place();
    void _restack();
    void _bake_pictures();
    QImage _tile_at(QSize size);
    void _clear_body();

    HomeHost* _hub = nullptr;
    MobileHome* _mobile = nullptr;
    QString _page_id;
    double _s = REF_W > 0 ? 390.0 / REF_W : 1.0;
    double _page_w = 390.0;
    double _built_w = -1.0;
    QRectF _full;
    bool _has_full = false;
    QImage _scenery;
    QPixmap _scenery_scaled;
    QScrollArea* _scroll = nullptr;
    QWidget* _body = nullptr;
    QWidget* _panel = nullptr;
    // The growing parchment.
    QWidget* _content = nullptr;
    QWidget* _strip = nullptr;
    QImage _tile;
    QList<QImage> _tile_scaled;
    ui_kit::PictureNode* _end = nullptr;
    double _top_h = 0;
    double _end_h = 0;
    double _end_room = 0;
    double _pad = 0;
    bool _restacking = false;
};

}  // namespace hub
