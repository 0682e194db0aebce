/*
 * Draws a player's picture in a bordered box and hangs the club frame and badge seal on a separate
 * ornaments widget. `set_info` turns the player data into a change key, and only a key that
 * differs from the stored one loads picture and art again. `_host_ornaments` puts the ornaments
 * beside the portrait in its parent, and `event` and `resizeEvent` keep them in step with its
 * place, stacking and visibility. `_place_ornaments` works out `_reach`, the room grown around the
 * portrait, before `_place_seal` reads it.
 */
#include "profile/player_portrait.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "monetization/club_frame.h"
#include "profile/premium_cosmetics.h"

namespace profile {

namespace {

// A picture scaled to cover a square of `side`, keeping its aspect, cut to the square.
QPixmap cover(const QImage& image, QSize size)
{
    if (image.isNull() || size.isEmpty()) return {};
    // A 200 x 100 image for a 50 x 50 box scales to 100 x 50 and is cut from x = 25, so the middle
    // stays.
    const QImage scaled =
        image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return QPixmap::fromImage(scaled.copy((scaled.width() - size.width()) / 2,
                                          (scaled.height() - size.height()) / 2, size.width(),
                                          size.height()));
}

// Holds the frame and the seal and paints nothing itself: a plain widget would take a
// cascaded style sheet's background and cover the picture.
class Ornaments : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

}  // namespace

PlayerPortrait::PlayerPortrait(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _bg = new QWidget(this);
    _bg->setObjectName(QStringLiteral("PortraitBg"));
    _bg->setAttribute(Qt::WA_StyledBackground);
    _bg->setStyleSheet(
        QStringLiteral("#PortraitBg { background: #111620; border: 1px solid "
                       "#5d6b58; border-radius: 4px; }"));
    _avatar = new QLabel(this);
    _avatar->setObjectName(QStringLiteral("PortraitAvatar"));
    _ornaments = new Ornaments(this);
    _ornaments->setObjectName(QStringLiteral("PortraitOrnaments"));
    _ornaments->setAttribute(Qt::WA_TransparentForMouseEvents);
    _seal = new QLabel(_ornaments);
    _seal->setObjectName(QStringLiteral("PortraitBadge"));
    _seal->setAttribute(Qt::WA_TransparentForMouseEvents);
    _seal->setScaledContents(true);
    _seal->hide();
    // Comes last: it places the ornaments and the seal, which must exist by then.
    _host_ornaments();
}

// If the shared parent destroyed the ornaments first, the QPointer already reads null and nothing
// is deleted twice.
PlayerPortrait::~PlayerPortrait()
{
    // In the parent it outlives the portrait unless taken along.
    if (_ornaments && _ornaments->parentWidget() != this) delete _ornaments.data();
}

PlayerPortrait* PlayerPortrait::make(PortraitHub* hub, const QVariantMap& data, int side,
                                     bool is_self, QWidget* parent)
{
    auto* p = new PlayerPortrait(parent);
    // `set_info` reads `hub`, `mine` and the minimum width (under 60 makes the frame compact), so
    // all three are set before it.
    p->hub = hub;
    p->mine = is_self;
    p->setMinimumSize(side, side);
    p->resize(side, side);
    p->set_info(data);
    return p;
}

QVariantMap PlayerPortrait::self_info(const PortraitHub* hub)
{
    if (!hub || !hub->offers_current_look()) return {};
    return {{QStringLiteral("badge"), hub->current_badge()},
            {QStringLiteral("title"), hub->current_title()},
            {QStringLiteral("frame"), hub->current_frame()}};
}

QString PlayerPortrait::user_id_of(const QVariantMap& info)
{
    // The first key with non-empty text wins: an empty `user_id` beside a `uid` of 42 gives "42".
    for (const char* key : {"user_id", "uid", "userId"}) {
        const QVariant v = info.value(QString::fromLatin1(key));
        if (v.isValid() && !v.toString().isEmpty()) return v.toString();
    }
    return {};
}

QString PlayerPortrait::public_frame() const
{
    return PremiumCosmetics::public_frame(info);
}

void PlayerPortrait::set_info(const QVariantMap& data)
{
    // Stored before the key check, so `info` follows the newest data even when nothing is redrawn.
    info = data;
    QString avatar = data.value(QStringLiteral("avatar_id")).toString();
    if (avatar.isEmpty()) avatar = data.value(QStringLiteral("avatar")).toString();
    const QString frame = PremiumCosmetics::public_frame(data);
    const QString badge = PremiumCosmetics::public_badge(data);
    const QVariant url_value = data.value(QStringLiteral("avatar_url"));
    const QString url = url_value.typeId() == QMetaType::QString ? url_value.toString() : QString();
    // The key holds whether a hub is set, not which one. The url is not loaded here; it counts so
    // that a change of url alone brings a reload.
    const QString key =
        QStringList{avatar, frame, badge, mine ? "1" : "0", hub ? "1" : "0", url}.join(
            QLatin1Char('|'));
    if (key == _key) return;
    _key = key;
    ++_reloads;

    _picture = {};
    if (hub) {
        // A peer is looked up by the whole dictionary, and by avatar id only when the hub lacks
        // that lookup. Whichever way is taken, a null result falls back to "warrior".
        if (mine) {
            _picture = hub->avatar_texture();
        } else if (hub->has_avatar_texture_for()) {
            _picture = hub->avatar_texture_for(info);
        } else if (!avatar.isEmpty()) {
            _picture = hub->avatar_texture(avatar);
        }
        if (_picture.isNull()) _picture = hub->avatar_texture(QStringLiteral("warrior"));
        // The signal is named by string because the source is known only as a QObject.
        // `_connected` keeps later looks from connecting again, which would run the slot twice for
        // one photo.
        if (!mine && !_connected) {
            if (QObject* source = hub->peer_avatar_source()) {
                _connected = bool(connect(source, SIGNAL(peer_avatar_ready(QString)), this,
                                          SLOT(_on_peer_avatar(QString))));
            }
        }
    }
    _place_picture();

    if (frame != QLatin1String("liga")) {
        // The first look other than "liga" makes the frame, under the seal. A later "liga" look
        // only hides it, and the next other look restyles and shows the same widget.
        if (!_frame) {
            _frame = new monetization::ClubFrame(_ornaments);
            _frame->fill_parent = false;
            _frame->stackUnder(_seal);
        }
        _frame->set_style(frame);
        if (hub && hub->frame_clock()) _frame->bind_clock(hub->frame_clock());
        _frame->compact = minimumWidth() < 60;
        _frame->show();
        _frame->update();
    } else if (_frame) {
        _frame->hide();
    }

    _seal_art = PremiumCosmetics::badge_texture(badge, true);
    _seal->setPixmap(_seal_art.isNull() ? QPixmap() : QPixmap::fromImage(_seal_art));
    _seal->setVisible(show_seal && !_seal_art.isNull());
    // Runs once the frame's style, compact form and visibility are settled, since they decide the
    // reach.
    _place_ornaments();
}

void PlayerPortrait::_on_peer_avatar(const QString& uid)
{
    if (mine || uid.isEmpty() || uid != user_id_of(info)) return;
    // A built key contains separators and is never empty, so clearing the old one forces
    // `set_info` past its check although the data is the same.
    _key.clear();
    set_info(info);
}

void PlayerPortrait::_place_picture()
{
    _bg->setGeometry(rect());
    const QRect inner = rect().adjusted(_inset, _inset, -_inset, -_inset);
    _avatar->setGeometry(inner);
    _avatar->setPixmap(cover(_picture, inner.size()));
}

void PlayerPortrait::_place_seal()
{
    // For a side of 100 the seal is 42 clamped to 40 and starts at 100 - 31.2 = 68.8, so 8.8
    // pixels hang over the corner.
    const double s = std::max(width(), minimumWidth());
    const double side = std::clamp(0.42 * s, 14.0, 40.0);
    const double at = s - 0.78 * side;
    // The seal's parent is the ornaments widget, whose origin lies `_reach` left of and above the
    // portrait's own.
    _seal->setGeometry(QRectF(at, at, side, side).toRect().translated(_reach.left(), _reach.top()));
    _seal->raise();
}

void PlayerPortrait::_place_ornaments()
{
    if (!_ornaments) return;
    // The frame's ornaments and the seal's overhang past the bottom-right corner.
    const double s = std::max(width(), minimumWidth());
    // The seal's overhang rounded up: 0.22 * 40 = 8.8 gives 9. It must use the same clamp as
    // `_place_seal`, or the seal would be cut off or leave spare room.
    const int seal = int(std::ceil(0.22 * std::clamp(0.42 * s, 14.0, 40.0)));
    QMargins reach(0, 0, seal, seal);
    if (_frame && !_frame->isHidden()) {
        const QMargins m = monetization::ClubFrame::reach(_frame->style(), _frame->compact,
                                                          _frame->round_shape, QSizeF(size()));
        // Right and bottom take the larger of the two overhangs: 5 for the frame and 9 for the
        // seal give 9.
        reach = QMargins(m.left(), m.top(), std::max(m.right(), seal), std::max(m.bottom(), seal));
    }
    _reach = reach;
    // Geometry is relative to the parent: the portrait's own corner when it holds the ornaments,
    // its position when they are siblings.
    const QPoint at = _ornaments->parentWidget() == this ? QPoint(0, 0) : pos();
    _ornaments->setGeometry(QRect(at, size()).marginsAdded(reach));
    if (_frame) {
        _frame->setGeometry(_ornaments->rect());
        _frame->set_face(QRectF(QPointF(reach.left(), reach.top()), QSizeF(size())));
        _frame->update();
    }
    _place_seal();
}

void PlayerPortrait::_host_ornaments()
{
    if (!_ornaments) return;
    // Without a parent there is nowhere outside to draw: the portrait holds them itself.
    QWidget* host = parentWidget() ? parentWidget() : this;
    // `setParent` hides a widget, so the visibility is set again right after it.
    if (_ornaments->parentWidget() != host) _ornaments->setParent(host);
    _ornaments->setVisible(host == this || !isHidden());
    _stack_ornaments();
    _place_ornaments();
}

void PlayerPortrait::_stack_ornaments()
{
    // The flag turns away a nested call while the restacking below runs.
    if (!_ornaments || _stacking) return;
    _stacking = true;
    if (_ornaments->parentWidget() == this) {
        _ornaments->raise();
    } else if (QWidget* host = parentWidget()) {
        // Just above the portrait, under whatever already lay above it.
        const QObjectList& kids = host->children();
        QWidget* next = nullptr;
        // Qt keeps sibling widgets in stacking order in the child list, so the first other widget
        // after the portrait is the one directly above it. Windows are skipped because they do not
        // stack among siblings.
        for (qsizetype i = kids.indexOf(this) + 1; i < kids.size() && !next; ++i) {
            auto* w = qobject_cast<QWidget*>(kids.at(i));
            if (w && w != _ornaments && !w->isWindow()) next = w;
        }
        if (next)
            _ornaments->stackUnder(next);
        else
            _ornaments->raise();
    }
    _stacking = false;
}

bool PlayerPortrait::event(QEvent* e)
{
    switch (e->type()) {
        case QEvent::ParentChange:
            _host_ornaments();
            break;
        // Sibling ornaments do not move along with the portrait, so they are placed again after
        // each move.
        case QEvent::Move:
            _place_ornaments();
            break;
        case QEvent::ZOrderChange:
            _stack_ornaments();
            break;
        case QEvent::Show:
            // A frame's form set before showing changes the room it takes.
            _place_ornaments();
            [[fallthrough]];
        case QEvent::Hide:
            // Only the portrait's own hiding: a hidden parent hides them both already.
            if (_ornaments && _ornaments->parentWidget() != this)
                _ornaments->setVisible(!isHidden());
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

void PlayerPortrait::square_frame()
{
    const double s = std::max(width(), minimumWidth());
    // The border and the picture's inset share this width, so the picture starts where the border
    // ends: a side of 200 gives 7, a side of 40 gives the minimum of 2.
    _inset = int(std::lround(std::max(2.0, 0.035 * s)));
    _bg->setStyleSheet(QStringLiteral("#PortraitBg { background: #111620; border: %1px solid "
                                      "rgb(214, 168, 76); border-radius: 3px; }")
                           .arg(_inset));
    _bg->show();
    _avatar->setGraphicsEffect(nullptr);
    _place_picture();
}

PlayerPortrait::FrameLook PlayerPortrait::frame_look() const
{
    return {_bg->styleSheet(), _inset};
}

void PlayerPortrait::set_frame_look(const FrameLook& look)
{
    // The inset goes in before `_place_picture`, which sizes the picture by it.
    _inset = look.inset;
    _bg->setStyleSheet(look.style);
    _place_picture();
}

void PlayerPortrait::resizeEvent(QResizeEvent*)
{
    _place_picture();
    _place_ornaments();
}

}  // namespace profile

#include "player_portrait.moc"
