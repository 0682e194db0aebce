/*
 * Runs a chat window with three channels over one server line. setup builds the widgets once,
 * show_chat joins and close leaves, and receive takes what the line brings and updates the stored
 * messages, the unread marks and the status. A text being sent moves from _queue to _sent in
 * _pump, which keeps a gap between sends, and leaves _sent when its echo or an error comes back.
 * _rebuild draws the list anew from _messages, _muted, _sent and _queue, so those hold the state
 * and the rows can be thrown away.
 */
#include "social/global_chat_ui.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFrame>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>
#include <QTimer>
#include <functional>

#include "account/account_service.h"
#include "friends/global_chat_line.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/shown_time.h"
#include "profile/premium_cosmetics.h"
#include "protocol/gchat.h"
#include "social/home_modal_open.h"
#include "social/leaderboard_ui.h"
#include "social/modal_scroll_list.h"
#include "social/social_ui.h"

namespace social {

namespace gchat = protocol::gchat;

// The ids are the keys of the tabs and of the unread set, and the other texts hold accents and are
// read as UTF-8. Each empty-channel text has to begin with the words of EMPTY_PREFIX, and the
// first entry is what channel_info falls back to.
const GlobalChatUi::Channel GlobalChatUi::CHANNELS[3] = {
    {"geral", "GERAL", "GERAL", "Escreva para todos…",
     "Ninguém escreveu aqui ainda. Seja o primeiro a dizer olá!"},
    {"parceiros", "PROCURANDO PARCEIROS", "PARCEIROS", "Ex.: alguém pra uma Rápida 5 min?",
     "Ninguém escreveu aqui ainda. Procurando alguém pra jogar? Escreva aqui!"},
    {"ajuda", "DÚVIDAS E AJUDA", "AJUDA", "Pergunte sobre o jogo…",
     "Ninguém escreveu aqui ainda. Tem alguma dúvida? Pergunte aqui!"},
};

namespace {

const QString NO_LINK = QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes.");
// Marks a status as the empty-channel text, so _rebuild may replace or clear it while it leaves
// other statuses standing.
const QString EMPTY_PREFIX = QStringLiteral("Ninguém escreveu");

QString css(QRgb c)
{
    return QColor::fromRgba(c).name(QColor::HexRgb);
}

const GlobalChatUi::Channel& channel_info(const QString& id)
{
    for (const GlobalChatUi::Channel& c : GlobalChatUi::CHANNELS)
        if (id == QLatin1String(c.id)) return c;
    return GlobalChatUi::CHANNELS[0];
}

QString nickname_of(const QJsonObject& m)
{
    const QString n = m.value(QLatin1StringView("nickname")).toString();
    return n.isEmpty() ? QStringLiteral("Jogador") : n;
}

// JSON numbers arrive as doubles, which hold whole numbers exactly up to 2^53. A message without
// an id gives -1, the value _selected uses for no selection.
qint64 id_of(const QJsonObject& m)
{
    return qint64(m.value(QLatin1StringView("id")).toDouble(-1));
}

// A row that answers the release of a left click or a touch, closed by a faint gold line.
class RowFrame : public QFrame {
public:
    using QFrame::QFrame;
    // Left empty on the player's own rows, which then answer no click.
    std::function<void()> on_release;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor(244, 206, 127, 60));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QFrame::mouseReleaseEvent(event);
        // The release goes to the widget that was pressed even when the pointer has left it, so
        // the rectangle test lets the player drag off a row to cancel.
        if (event->button() == Qt::LeftButton && on_release &&
            rect().contains(event->position().toPoint()))
            on_release();
    }
};

// A message's heading and text, painted: no markup is read in either, and a full list costs
// one widget a line. Its height follows its width, kept for the last few widths asked.
class LineText : public QWidget {
public:
    struct Part {
        QString text;
        QFont font;
        QColor colour;
        QColor glow;  // an outline around the part when valid
    };

    LineText(QWidget* parent, QList<Part> head, QString text, QFont body, QColor colour)
        : QWidget(parent),
          _head(std::move(head)),
          _text(std::move(text)),
          _body(body),
          _colour(colour)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // The text covers most of its row; letting the mouse through is what brings the release to
        // the RowFrame behind it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("GchatLine"));
        // The words are painted, with no label to ask, so these properties let them be read from
        // outside. The nickname has to be the first part of the head.
        setProperty("nickname", _head.isEmpty() ? QString() : _head.front().text);
        setProperty("text", _text);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // The layouts ask at a few widths in turn (with and without the scroll bar).
        for (const auto& [width, height] : _hfw)
            if (width == w) return height;
        // Measured in a rectangle 2^20 high so that the height never limits the wrapping, and with
        // the same flags and 2 pixel gap as _draw, or the last line would be cut. A head of 18
        // over two lines of 17 gives 18 + 2 + 34 = 54.
        const int h = _head_height() + 2 +
                      QFontMetrics(_body)
                          .boundingRect(QRect(0, 0, std::max(1, w), 1 << 20),
                                        Qt::TextWordWrap | Qt::TextWrapAnywhere, _text)
                          .height();
        // Four widths are kept and the oldest goes first. The entries stay right because the text
        // and the fonts are set in the constructor and not changed later.
        if (_hfw.size() >= 4) _hfw.removeFirst();
        _hfw.append({w, h});
        return h;
    }
    QSize sizeHint() const override { return {200, heightForWidth(width() > 0 ? width() : 200)}; }
    QSize minimumSizeHint() const override { return {40, _head_height()}; }

protected:
    // The text is laid out and drawn once per size; a frame only copies the picture.
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        // The picture is kept in device pixels so the text stays sharp: 300 by 54 at a ratio of 2
        // is drawn as 600 by 108. Moving to a screen with another ratio draws it again.
        const QSize device = size() * ratio;
        if (_picture.size() != device || _picture_ratio != ratio) {
            _picture = QPixmap(device);
            _picture.setDevicePixelRatio(ratio);
            _picture.fill(Qt::transparent);
            _picture_ratio = ratio;
            QPainter p(&_picture);
            _draw(p);
        }
        QPainter p(this);
        p.drawPixmap(0, 0, _picture);
    }

private:
    void _draw(QPainter& p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        // All the parts share the first one's baseline, so a smaller title and time stand level
        // with the nickname.
        const int base = QFontMetrics(_head.isEmpty() ? _body : _head.front().font).ascent();
        int x = 0;
        for (const Part& part : _head) {
            const QFontMetrics fm(part.font);
            if (part.glow.isValid()) {
                // Stroked before the text is drawn: half of the 5 wide pen falls inside the
                // letters and is covered by them, leaving about 2.5 pixels of glow outside.
                QPainterPath path;
                path.addText(x, base, part.font, part.text);
                p.strokePath(path, QPen(part.glow, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            }
            p.setFont(part.font);
            p.setPen(part.colour);
            p.drawText(QPoint(x, base), part.text);
            x += fm.horizontalAdvance(part.text);
        }
        p.setFont(_body);
        p.setPen(_colour);
        p.drawText(QRect(0, _head_height() + 2, width(), height()),
                   Qt::TextWordWrap | Qt::TextWrapAnywhere, _text);
    }

    int _head_height() const
    {
        int h = 0;
        for (const Part& part : _head) h = std::max(h, QFontMetrics(part.font).height());
        return h;
    }

    QList<Part> _head;
    QString _text;
    QFont _body;
    QColor _colour;
    mutable QList<QPair<int, int>> _hfw;  // width, height
    QPixmap _picture;
    qreal _picture_ratio = 0;
};

// The house button shadow, kept while the button looks the same: a frame then copies one
// picture instead of blurring the shadow again.
class KeptShadow : public QGraphicsDropShadowEffect {
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;

protected:
    // Works in two steps. If the button's state and the shadow's settings match the last draw, the
    // kept picture is copied and nothing is rendered. Otherwise the button is rendered and
    // compared with the last look, and the costly blur runs again just when the pixels or the
    // settings differ.
    void draw(QPainter* painter) override
    {
        // While nothing the look depends on has changed, not even the button is drawn again.
        const auto* button = qobject_cast<const QAbstractButton*>(parent());
        const QPoint origin = painter->deviceTransform().map(QPoint(0, 0));
        // Under a plain move the kept pixels still fit; a scale or a rotation would need other
        // pixels, so it takes the full path.
        const bool moved_only = painter->deviceTransform().type() <= QTransform::TxTranslate;
        if (button && moved_only && _moved_only && !_kept.isNull() && _state == state_of(button) &&
            color() == _colour && blurRadius() == _blur && offset() == _offset) {
            // origin is already in device coordinates, so the painter's own transform has to be
            // off for the copy or the move would count twice. It is put back for whoever paints
            // next.
            const QTransform was = painter->worldTransform();
            painter->setWorldTransform(QTransform());
            painter->drawImage(origin + _from_origin, _kept);
            painter->setWorldTransform(was);
            return;
        }
        QPoint at;
        // The padding makes room for the shadow around the button, and `at` receives the padded
        // picture's top left corner in device coordinates.
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
        if (source.isNull()) return;
        const QImage look = source.toImage();
        if (_kept.isNull() || look != _look || color() != _colour || blurRadius() != _blur ||
            offset() != _offset) {
            _look = look;
            _colour = color();
            _blur = blurRadius();
            _offset = offset();
            _kept = QImage(source.size(), QImage::Format_ARGB32_Premultiplied);
            _kept.fill(Qt::transparent);
            // The drop shadow draws in device coordinates at `at`; the view moves that to 0,0.
            QPainter kept(&_kept);
            kept.setWindow(at.x(), at.y(), _kept.width(), _kept.height());
            kept.setViewport(0, 0, _kept.width(), _kept.height());
            QGraphicsDropShadowEffect::draw(&kept);
        }
        _moved_only = moved_only;
        // Lets a scrolled or moved button reuse the picture: with the button at 100,50 and the
        // picture at 92,44 this is -8,-6, so a button moved to 100,80 draws it at 92,74.
        _from_origin = at - origin;
        _state = button ? state_of(button) : QString();
        const QTransform was = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(at, _kept);
        painter->setWorldTransform(was);
    }

private:
    // Everything the fast path compares about the button. A new property that changes how it looks
    // has to be added here, or the old picture would stay on screen.
    static QString state_of(const QAbstractButton* b)
    {
        return QStringLiteral("%1|%2x%3|%4%5%6%7%8|%9|%10")
            .arg(b->text())
            .arg(b->width())
            .arg(b->height())
            .arg(int(b->underMouse()))
            .arg(int(b->isDown()))
            .arg(int(b->isEnabled()))
            .arg(int(b->isChecked()))
            .arg(int(b->hasFocus()))
            .arg(b->styleSheet(), b->font().toString());
    }

    bool _moved_only = false;
    QPoint _from_origin;
    QString _state;
    QImage _look;
    QImage _kept;
    QColor _colour;
    qreal _blur = -1;
    QPointF _offset;
};

QLabel* plain(QWidget* parent, const QString& text, const QFont& font, QRgb colour,
              const QString& name = {})
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(font);
    // A palette, not a style sheet: a full list makes hundreds of these.
    QPalette pal = l->palette();
    // fromRgba keeps the alpha byte, so a colour given here needs it set; a bare 0xRRGGBB value
    // would be invisible.
    pal.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

}  // namespace

GlobalChatUi::GlobalChatUi(QWidget* parent) : ui_kit::HomeModal(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // Runs from the start so now_ms has a time source even when no frame clock is given.
    _mono.start();
}

GlobalChatUi* GlobalChatUi::open_in(QWidget* host, QObject* hub, account::AccountService* account,
                                    platform::FrameClock* clock)
{
    if (auto* ranking = host->findChild<LeaderboardUi*>(
            QString::fromLatin1(LeaderboardUi::NODE_NAME), Qt::FindDirectChildrenOnly))
        ranking->close();
    auto* chat =
        find_or_make_modal<GlobalChatUi, friends::GlobalChatLine>(host, hub, account, clock);
    // Runs for a found window as well as a new one, so opening again sends a new join.
    chat->show_chat();
    return chat;
}

void GlobalChatUi::close_in(QWidget* host)
{
    if (auto* chat = host->findChild<GlobalChatUi*>(QString::fromLatin1(NODE_NAME),
                                                    Qt::FindDirectChildrenOnly))
        chat->close();
}

qint64 GlobalChatUi::now_ms() const
{
    // Clock seconds are rounded to the nearest millisecond: 2.0166 s gives 2017. The send gap and
    // the toggle guard both measure with this, so their times can be compared.
    return _clock ? qint64(_clock->elapsed() * 1000.0 + 0.5) : _mono.elapsed();
}

void GlobalChatUi::setup(QObject* hub, account::AccountService* account,
                         friends::GlobalChatLine* line, platform::FrameClock* clock)
{
    // A second call changes nothing, so the account, line and clock of the first call stay.
    if (is_built()) return;
    build(hub, QStringLiteral("CHAT GLOBAL"), clock);
    this->account = account;
    _account = account;
    _line = line;
    _clock = clock;

    auto* tab_row = new QWidget(body());
    tab_row->setObjectName(QStringLiteral("GchatTabs"));
    auto* tabs = new QHBoxLayout(tab_row);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(6);
    for (const Channel& c : CHANNELS) {
        const QString id = QString::fromLatin1(c.id);
        QPushButton* b = button(QString::fromUtf8(c.label), narrow() ? 11 : 15);
        b->setParent(tab_row);
        b->setObjectName(QStringLiteral("GchatTab_") + id);
        // With the wish for width ignored and an equal stretch, the three tabs share the row
        // evenly however long their captions are.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The button is passed as the effect's parent because draw reads the button's state
        // through parent().
        b->setGraphicsEffect(new KeptShadow(b));
        connect(b, &QPushButton::clicked, this, [this, id] { set_channel(id); });
        tabs->addWidget(b, 1);
        _tabs.insert(id, b);
    }
    body_layout()->addWidget(tab_row);

    _muted_bar = new QWidget(body());
    _muted_bar->setObjectName(QStringLiteral("GchatMutedBar"));
    auto* bar = new QHBoxLayout(_muted_bar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(6);
    _muted_bar->hide();
    body_layout()->addWidget(_muted_bar);

    _online = label(QString(), 12, QColor(DIM), true);
    _online->setParent(body());
    _online->setObjectName(QStringLiteral("GchatOnline"));
    body_layout()->addWidget(_online);

    const ModalScrollList rows = ModalScrollList::make(
        body(), QStringLiteral("GchatScroll"), QStringLiteral("GchatList"), QMargins(6, 4, 12, 4));
    _scroll = rows.scroll;
    _list = rows.list;
    _list_column = rows.column;
    // The stretch stays the last item and pushes a short list to the top. Rows are therefore
    // inserted at count() - 1, just before it.
    _list_column->addStretch(1);
    rows.finish(body_layout(), clock);

    _status = label(QString(), 13, QColor(DIM), true);
    _status->setParent(body());
    _status->setObjectName(QStringLiteral("GchatStatus"));
    _status->setWordWrap(true);
    _status->hide();
    body_layout()->addWidget(_status);

    _input_row = new QWidget(body());
    _input_row->setObjectName(QStringLiteral("GchatInput"));
    auto* input = new QHBoxLayout(_input_row);
    input->setContentsMargins(0, 0, 0, 0);
    input->setSpacing(8);
    _field = new QLineEdit(_input_row);
    _field->setObjectName(QStringLiteral("GchatField"));
    _field->setMaxLength(FIELD_MAX);
    _field->setFont(platform::Fonts::body_font(ts(15)));
    _field->setStyleSheet(
        QStringLiteral("background: rgba(10,14,26,230); color: #efe3c4; border: 2px solid #7a6236;"
                       " border-radius: 6px; padding: 6px;"));
    connect(_field, &QLineEdit::returnPressed, this, &GlobalChatUi::send_current);
    input->addWidget(_field, 1);
    _send = button(QStringLiteral("ENVIAR"), 14, true);
    _send->setParent(_input_row);
    _send->setObjectName(QStringLiteral("GchatSend"));
    _send->setGraphicsEffect(new KeptShadow(_send));
    style_button(_send, true);
    connect(_send, &QPushButton::clicked, this, &GlobalChatUi::send_current);
    input->addWidget(_send);
    // Hidden until a history answer says this player may write; _apply_can_send then swaps it with
    // the guest note.
    _input_row->hide();
    body_layout()->addWidget(_input_row);

    _guest = label(QStringLiteral("Entre na sua conta para escrever no chat global."), 13,
                   QColor(GOLD), true);
    _guest->setParent(body());
    _guest->setObjectName(QStringLiteral("GchatGuest"));
    _guest->setWordWrap(true);
    body_layout()->addWidget(_guest);

    // Both are optional: without a line nothing arrives, and without a clock _pump sets a timer of
    // its own.
    if (line) connect(line, &friends::GlobalChatLine::arrived, this, &GlobalChatUi::receive);
    if (clock) connect(clock, &platform::FrameClock::ticked, this, [this](double) { _pump_due(); });
    // Has to come last: it restyles the tabs, sets the field's placeholder and rebuilds the list,
    // so all of those must exist.
    set_channel(_channel);
}

QString GlobalChatUi::channel_of(const QJsonObject& message)
{
    return gchat::channel_of(message);
}

QString GlobalChatUi::local_time(const QString& ts)
{
    // Date, T and time take 19 characters; what follows is cut, so a stamp ending in
    // T18:30:05.123Z is read up to T18:30:05. A shorter or unreadable one gives an empty string,
    // and _row then leaves the time out.
    if (ts.size() < 19) return {};
    QDateTime at = QDateTime::fromString(ts.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!at.isValid()) return {};
    // Changes the zone and keeps the digits: the parsed time is taken as UTC before shown_time
    // turns it into the one to show.
    at.setTimeZone(QTimeZone::utc());
    return platform::shown_time(at).toString(QStringLiteral("HH:mm"));
}

QString GlobalChatUi::status() const
{
    // Answers with an empty string before setup has made the label.
    return _status ? _status->text() : QString();
}

void GlobalChatUi::_set_status(const QString& text)
{
    _status->setText(text);
    _status->setVisible(!text.isEmpty());
}

void GlobalChatUi::show_chat()
{
    open();
    _selected = -1;
    // The join goes out just when the account and the line are both there, and a refused send
    // counts as no connection.
    const bool joined = _account && _account->server_ready() && _line && _line->send(gchat::join());
    // Set before _rebuild, which writes the empty-channel text into an empty status; this way the
    // joining notice stays until the history arrives.
    _set_status(joined ? QStringLiteral("Entrando no chat…") : NO_LINK);
    _apply_can_send();
    _rebuild();
}

void GlobalChatUi::close()
{
    // Asked before the base class closes the window, so a leave is sent for a chat that was on
    // screen and not for one already closed.
    if (isVisible() && _line) _line->send(gchat::leave());
    HomeModal::close();
}

void GlobalChatUi::_apply_can_send()
{
    _input_row->setVisible(_can_send);
    _guest->setVisible(!_can_send);
}

void GlobalChatUi::send_current()
{
    const QString text = _field->text().trimmed();
    if (text.isEmpty()) return;
    // Checked before the field is cleared, so the player's text isn't lost when there is nobody to
    // send it.
    if (!_account || !_line) {
        _set_status(QStringLiteral("Sem conexão com o servidor."));
        return;
    }
    _field->clear();
    // The channel is stored with the text, so changing tabs while it waits doesn't send it
    // elsewhere.
    _queue.append({text, _channel, 0});
    _rebuild();
    _pump();
}

// Sends the first queued text if the gap since the last send has passed, else arranges one wait
// for it. With a gap of 1000 ms and a last send 400 ms ago the wait is 600. _pumping means a wait
// is already running, so further calls return at once.
void GlobalChatUi::_pump()
{
    if (_pumping || _queue.isEmpty()) return;
    const qint64 wait = SEND_GAP_MS - (now_ms() - _last_send_ms);
    if (wait > 0) {
        _pumping = true;
        _pump_at_ms = now_ms() + wait;
        // Without a frame clock a timer stands in for its ticks.
        if (!_clock) QTimer::singleShot(int(wait), this, [this] { _pump_due(); });
        return;
    }
    Pending item = _queue.takeFirst();
    _last_send_ms = now_ms();
    // The failed text is already off the queue, and the ones behind it are dropped too; the
    // rebuild takes their pending rows away.
    if (!_line || !_line->send(gchat::send(item.text, item.channel))) {
        _set_status(QStringLiteral("Sem conexão com o servidor. Sua mensagem não foi enviada."));
        _queue.clear();
        _rebuild();
        return;
    }
    item.at = _last_send_ms;
    _sent.append(item);
    // Goes on to the next text, which meets the new _last_send_ms and so starts the wait for its
    // turn.
    _pump();
}

void GlobalChatUi::_pump_due()
{
    // Called on each clock tick, so it has to be quick when nothing waits. The flag is cleared
    // before _pump, which would otherwise return without sending.
    if (!_pumping || now_ms() < _pump_at_ms) return;
    _pumping = false;
    _pump();
}

bool GlobalChatUi::_own(const QJsonObject& m) const
{
    const QString uid = m.value(QLatin1StringView("user_id")).toString();
    // The empty test matters for a guest: a message without a user id would otherwise match an
    // account without one.
    return _account && !uid.isEmpty() && uid == _account->user_id();
}

void GlobalChatUi::_show_online(int online)
{
    _online_text.clear();
    // 1 gives "1 pessoa no chat agora" and 3 gives "3 pessoas no chat agora"; 0 or less leaves the
    // line empty.
    if (online > 0) {
        _online_text = QStringLiteral("%1 pessoa%2 no chat agora")
                           .arg(online)
                           .arg(online == 1 ? QString() : QStringLiteral("s"));
        if (_can_send) _online_text += QStringLiteral("  ·  toque numa mensagem para ver o perfil");
    }
    _online->setText(_online_text);
}

void GlobalChatUi::receive(const QJsonObject& msg)
{
    const QString type = msg.value(QLatin1StringView("type")).toString();
    if (type == gchat::HISTORY) {
        const gchat::History h = gchat::read_history(msg);
        // A history replaces the stored messages as a whole, so joining again doesn't double them.
        _messages = h.messages;
        // Set before _show_online, which adds the hint about profiles just for those who can
        // write.
        _can_send = h.can_send;
        _apply_can_send();
        _show_online(h.online);
        // Clears the joining notice first, so the rebuild inside set_channel is free to show the
        // empty-channel text.
        _set_status({});
        set_channel(_channel);
    } else if (type == gchat::ONLINE) {
        _show_online(gchat::read_online(msg));
    } else if (type == gchat::MSG) {
        QJsonObject m = msg;
        m.remove(QStringLiteral("type"));
        _messages.append(m);
        QJsonObject dropped;
        // The limit counts the messages of all channels together, so the one dropped may belong to
        // a channel that isn't on screen. It is kept here to find its row below.
        if (_messages.size() > CAP) dropped = _messages.takeFirst();
        if (status().startsWith(EMPTY_PREFIX) || !status().isEmpty()) _set_status({});
        bool echo = false;
        if (_own(m)) {
            const QString text = m.value(QLatin1StringView("text")).toString();
            // The server's copy of an own message replaces its pending row. Matching is by text
            // and stops at the first hit, so of two equal texts each echo clears one.
            for (int i = 0; i < _sent.size(); ++i)
                if (_sent[i].text == text) {
                    _sent.removeAt(i);
                    echo = true;
                    break;
                }
        }
        const QString ch = channel_of(m);
        if (ch != _channel && !_unread.contains(ch)) {
            _unread.insert(ch);
            _restyle_tabs();
        }
        // The message is stored already; show_chat or set_channel will rebuild the list from it
        // when it is needed.
        if (!isVisible() || ch != _channel) return;
        // The common case, a line appended with nothing pending or open, adds one row.
        const bool simple =
            !echo && _sent.isEmpty() && _queue.isEmpty() && _selected < 0 && _listed_rows() > 0;
        if (simple) {
            // Shown before the list changes: a show lays out a changed list at once, and the
            // list should be laid out once, on the next frame.
            QFrame* row = _row(m);
            row->show();
            if (!dropped.isEmpty() && channel_of(dropped) == _channel) {
                // This inner row shadows the new one. Rows are told apart by the message_id that
                // _row puts on them.
                for (QFrame* row :
                     _list->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
                    if (row->property("message_id").toLongLong() == id_of(dropped)) {
                        delete row;
                        break;
                    }
            }
            _list_column->insertWidget(_list_column->count() - 1, row);
            _scroll_to_end();
        } else {
            _rebuild();
        }
    } else if (type == gchat::ERROR) {
        const QString code = msg.value(QLatin1StringView("code")).toString();
        if (code == gchat::RATE_LIMITED && !_sent.isEmpty()) {
            // Back to the head of the queue, so it still goes out before the texts written after
            // it. Counting the gap from now makes the retry wait a full one, and no rebuild is
            // needed because sent and queued texts have the same pending row.
            _queue.prepend(_sent.takeLast());
            _last_send_ms = now_ms();
            _pump();
            return;
        }
        // For other errors the newest sent text is taken to be the refused one, and its pending
        // row goes with the rebuild.
        if (!_sent.isEmpty()) _sent.removeLast();
        const QString text = msg.value(QLatin1StringView("message")).toString();
        _set_status(text.isEmpty() ? QStringLiteral("Não foi possível enviar.") : text);
        _rebuild();
    } else if (type == gchat::REPORTED) {
        // Marked when the server confirms, not on the click; from then on _row shows the report
        // button disabled.
        _reported.insert(qint64(msg.value(QLatin1StringView("id")).toDouble(-1)));
        _set_status(QStringLiteral("Denúncia enviada. Obrigado por ajudar a manter o chat limpo."));
        _selected = -1;
        _rebuild();
    }
}

void GlobalChatUi::set_channel(const QString& id)
{
    // An unknown id falls back to the general channel, so _channel is one the server knows.
    _channel = gchat::known_channel(id) ? id : QString(gchat::GERAL);
    _unread.remove(_channel);
    _selected = -1;
    _restyle_tabs();
    _field->setPlaceholderText(QString::fromUtf8(channel_info(_channel).placeholder));
    _rebuild();
}

void GlobalChatUi::_restyle_tabs()
{
    for (const Channel& c : CHANNELS) {
        const QString id = QString::fromLatin1(c.id);
        QPushButton* b = _tabs.value(id);
        // A layout pass can come before every tab has been made.
        if (!b) continue;
        QString text = QString::fromUtf8(narrow() ? c.narrow : c.label);
        if (_unread.contains(id)) text += QStringLiteral("  •");
        b->setText(text);
        style_button(b, id == _channel);
        QFont f = b->font();
        // Chosen anew each time because narrow() can change with the window; _layout calls this
        // for that reason.
        f.setPixelSize(ts(narrow() ? 11 : 15));
        b->setFont(f);
    }
}

int GlobalChatUi::_listed_rows() const
{
    // Pending rows have another name and aren't counted.
    return int(_list->findChildren<QFrame*>(QStringLiteral("GchatRow"), Qt::FindDirectChildrenOnly)
                   .size());
}

// Draws the silenced bar and the list from the stored state: first the channel's messages in the
// order kept, then the texts still on their way. It also settles the empty-channel status and
// scrolls to the end.
void GlobalChatUi::_rebuild()
{
    // The silenced players' bar.
    auto* bar = static_cast<QHBoxLayout*>(_muted_bar->layout());
    while (QLayoutItem* item = bar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!_muted.isEmpty()) {
        QLabel* caption = label(QStringLiteral("Silenciados:"), 12, QColor(DIM), true);
        caption->setParent(_muted_bar);
        bar->addWidget(caption);
        for (const auto& [uid, nick] : std::as_const(_muted)) {
            QPushButton* b = button(QStringLiteral("%1  ·  REATIVAR")
                                        .arg(nick.isEmpty() ? QStringLiteral("Jogador") : nick),
                                    11);
            b->setParent(_muted_bar);
            b->setObjectName(QStringLiteral("GchatUnmute_") + uid);
            const QString id = uid;
            connect(b, &QPushButton::clicked, this, [this, id] { unmute(id); });
            bar->addWidget(b);
        }
        bar->addStretch(1);
    }
    _muted_bar->setVisible(!_muted.isEmpty());

    // Painting is held back until the rows are all in, so no half-filled list shows.
    _list->setUpdatesEnabled(false);
    for (QWidget* w : _list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        _list_column->removeWidget(w);
        delete w;
    }
    int listed = 0;
    for (const QJsonObject& m : std::as_const(_messages)) {
        if (channel_of(m) != _channel) continue;
        const QString uid = m.value(QLatin1StringView("user_id")).toString();
        bool silenced = false;
        for (const auto& entry : std::as_const(_muted)) silenced = silenced || entry.first == uid;
        if (silenced) continue;
        _append_row(m);
        ++listed;
    }
    const QFont head = platform::Fonts::title_font(ts(13), QFont::Bold);
    const QFont body_font = platform::Fonts::body_font(ts(14));
    // Sent texts come before queued ones, which is the order they were written in.
    for (const QList<Pending>* list : {&_sent, &_queue})
        for (const Pending& p : *list) {
            if (p.channel != _channel) continue;
            auto* row = new QFrame(_list);
            row->setObjectName(QStringLiteral("GchatPendingRow"));
            auto* col = new QVBoxLayout(row);
            col->setContentsMargins(4, 4, 4, 4);
            col->setSpacing(2);
            col->addWidget(plain(row, QStringLiteral("Você  ·  enviando…"), head, GOLD,
                                 QStringLiteral("GchatPending")));
            QLabel* text = plain(row, p.text, body_font, CREAM, QStringLiteral("GchatPendingText"));
            text->setWordWrap(true);
            QPalette faint = text->palette();
            // An alpha of 153 out of 255 is 60 percent, so a text on its way looks fainter than a
            // delivered one.
            faint.setColor(QPalette::WindowText, QColor(239, 227, 196, 153));
            text->setPalette(faint);
            col->addWidget(text);
            _list_column->insertWidget(_list_column->count() - 1, row);
            ++listed;
        }
    _list->setUpdatesEnabled(true);

    // The empty-channel text goes in just where the status is empty or already holds such a text.
    // Changing from an empty channel to one with rows clears it, while a joining notice or an
    // error stays. Pending rows count as listed.
    const QString now = status();
    if ((listed == 0 && now.isEmpty()) || now.startsWith(EMPTY_PREFIX))
        _set_status(listed == 0 ? QString::fromUtf8(channel_info(_channel).empty) : QString());
    _scroll_to_end();
}

void GlobalChatUi::_append_row(const QJsonObject& m)
{
    _list_column->insertWidget(_list_column->count() - 1, _row(m));
}

// Builds one message's row, not yet in the column. A row of another player can be clicked, and the
// selected one also gets its action buttons.
QFrame* GlobalChatUi::_row(const QJsonObject& m)
{
    auto* row = new RowFrame(_list);
    row->setObjectName(QStringLiteral("GchatRow"));
    const qint64 id = id_of(m);
    // receive uses this to find the row of a message that fell off the front of the list.
    row->setProperty("message_id", id);
    auto* col = new QVBoxLayout(row);
    col->setContentsMargins(4, 4, 4, 6);
    col->setSpacing(2);

    const bool own = _own(m);
    const QString nick = nickname_of(m);
    QList<LineText::Part> head{{nick,
                                platform::Fonts::title_font(ts(13), QFont::Bold),
                                QColor::fromRgba(own ? GOLD : TEAL),
                                {}}};
    const QString title_id = m.value(QLatin1StringView("title")).toString();
    // A title id with no text to show adds no part, so the head goes from the nickname straight to
    // the time.
    const QString title =
        title_id.isEmpty() ? QString() : profile::PremiumCosmetics::title_text(title_id);
    if (!title.isEmpty()) {
        const QColor c = profile::PremiumCosmetics::title_color(title_id);
        QColor glow = c;
        glow.setAlphaF(0.32f);
        head.append({QStringLiteral("  ") + title.toUpper(),
                     platform::Fonts::title_font(ts(10), QFont::DemiBold), c, glow});
    }
    const QString time = local_time(m.value(QLatin1StringView("ts")).toString());
    if (!time.isEmpty())
        head.append({QStringLiteral("  ") + time,
                     platform::Fonts::body_font(ts(11)),
                     QColor::fromRgba(DIM),
                     {}});
    col->addWidget(new LineText(row, head, m.value(QLatin1StringView("text")).toString(),
                                platform::Fonts::body_font(ts(14)), QColor::fromRgba(CREAM)));

    // The player's own message ends here: no hand cursor, no click and no actions.
    if (own) return row;
    row->setCursor(Qt::PointingHandCursor);
    // Queued: the toggle rebuilds the list, this row with it.
    row->on_release = [this, id] {
        QMetaObject::invokeMethod(
            this, [this, id] { _toggle(id); }, Qt::QueuedConnection);
    };
    if (_selected != id) return row;

    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    const QString uid = m.value(QLatin1StringView("user_id")).toString();
    // The profile button needs a player who may write and a message that carries a user id.
    if (_can_send && !uid.isEmpty()) {
        QPushButton* b = button(QStringLiteral("VER PERFIL"), 11, true);
        b->setParent(row);
        b->setObjectName(QStringLiteral("GchatProfile"));
        connect(b, &QPushButton::clicked, this, [this, uid] { open_player(uid); });
        actions->addWidget(b);
    }
    QPushButton* mute = button(QStringLiteral("SILENCIAR"), 11);
    mute->setParent(row);
    mute->setObjectName(QStringLiteral("GchatMute"));
    connect(mute, &QPushButton::clicked, this, [this, uid, nick] { _mute(uid, nick); });
    actions->addWidget(mute);
    const bool done = _reported.contains(id);
    QPushButton* report =
        button(done ? QStringLiteral("DENUNCIADA") : QStringLiteral("DENUNCIAR"), 11);
    report->setParent(row);
    report->setObjectName(QStringLiteral("GchatReport"));
    report->setEnabled(!done);
    connect(report, &QPushButton::clicked, this, [this, id] {
        // Just sends the report; the button changes when the server's answer reaches receive.
        if (_line) _line->send(gchat::report(id));
    });
    actions->addWidget(report);
    actions->addStretch(1);
    col->addLayout(actions);
    return row;
}

void GlobalChatUi::_toggle(qint64 id)
{
    const qint64 now = now_ms();
    // A second release right after the first is dropped, so a double tap doesn't open a row and
    // close it again at once.
    if (now - _last_toggle_ms < TOGGLE_GUARD_MS) return;
    _last_toggle_ms = now;
    _selected = _selected == id ? -1 : id;
    _rebuild();
}

void GlobalChatUi::_mute(const QString& user_id, const QString& nickname)
{
    bool held = false;
    for (const auto& entry : std::as_const(_muted)) held = held || entry.first == user_id;
    // Each player is held once, so a single unmute is enough to bring the messages back.
    if (!held) _muted.append({user_id, nickname});
    _selected = -1;
    _set_status(QStringLiteral("Você não verá mais as mensagens de %1. Para voltar a ver, toque "
                               "em REATIVAR lá em cima.")
                    .arg(nickname));
    _rebuild();
}

void GlobalChatUi::unmute(const QString& user_id)
{
    QString nickname;
    for (int i = 0; i < _muted.size(); ++i)
        if (_muted[i].first == user_id) {
            nickname = _muted.takeAt(i).second;
            break;
        }
    // An id that isn't in the list leaves the nickname empty, and the status is then cleared.
    _set_status(nickname.isEmpty()
                    ? QString()
                    : QStringLiteral("Você voltou a ver as mensagens de %1.").arg(nickname));
    _rebuild();
}

void GlobalChatUi::open_player(const QString& user_id)
{
    _selected = -1;
    // Closed before the other window opens, which also sends the leave. If the host has no friends
    // window, the chat just closes.
    close();
    QWidget* host = parentWidget();
    auto* friends = host ? host->findChild<SocialUi*>(QString::fromLatin1(SocialUi::NODE_NAME),
                                                      Qt::FindDirectChildrenOnly)
                         : nullptr;
    if (!friends) return;
    friends->open();
    friends->open_profile(user_id);
}

void GlobalChatUi::_scroll_to_end()
{
    // After the next frame, when the rows have their heights.
    QTimer::singleShot(0, this, [this] {
        if (_scroll)
            _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum());
    });
}

void GlobalChatUi::_layout()
{
    HomeModal::_layout();
    // The base layout may run before setup has made the tabs; after that, each pass picks the
    // captions and font size for the new width.
    if (_tabs.isEmpty()) return;
    _restyle_tabs();
}

}  // namespace social
