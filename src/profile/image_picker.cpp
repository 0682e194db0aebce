/*
 * Gets a picture from one of three sources and reports it through picked or failed. open() starts
 * a browser pick, an Android pick or the desktop dialog and returns at once; the answer arrives
 * later in the matching take_ method, which checks it. setup must come before open() for a
 * platform to be used, else the dialog is.
 */
#include "profile/image_picker.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>

namespace profile {

ImagePicker::ImagePicker(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// Call this once per platform: each call adds connections, and a repeat would have every answer
// handled twice.
void ImagePicker::setup(PickerPlatform* platform, QWidget* dialog_parent)
{
    _platform = platform;
    _dialog_parent = dialog_parent;
    if (_platform) {
        connect(_platform, &PickerPlatform::page_answered, this, &ImagePicker::take_page_answer);
        connect(_platform, &PickerPlatform::android_answered, this,
                &ImagePicker::take_android_answer);
    }
}

void ImagePicker::open()
{
    if (_platform && _platform->is_web()) {
        _platform->start_page_pick();
        return;
    }
    if (_platform && _platform->android_picker()) {
        _platform->start_android_pick();
        return;
    }
    // The dialog is kept between picks, so fileSelected is connected once per dialog. The QPointer
    // turns null if the dialog is destroyed with its parent, and the next call makes a new one.
    if (!_dialog) {
        _dialog = new QFileDialog(_dialog_parent, QStringLiteral("Escolher foto de perfil"));
        _dialog->setObjectName(QString::fromLatin1(DIALOG_NAME));
        _dialog->setFileMode(QFileDialog::ExistingFile);
        _dialog->setNameFilter(QStringLiteral("Imagens (*.png *.jpg *.jpeg *.webp)"));
        _dialog->resize(900, 600);
        connect(_dialog, &QFileDialog::fileSelected, this, &ImagePicker::take_path);
    }
    // Centred again at each opening, since the window may have moved.
    if (_dialog_parent) {
        const QRect area = _dialog_parent->window()->geometry();
        _dialog->move(area.center() - QPoint(_dialog->width() / 2, _dialog->height() / 2));
    }
    _dialog->open();
}

QString ImagePicker::sniff(const QByteArray& b)
{
    // Plain char may be signed, and 0x89 would then compare as -119; the cast prevents that. Each
    // size test must stay ahead of the reads it guards.
    const auto at = [&](int i) { return quint8(b[i]); };
    if (b.size() >= 8 && at(0) == 0x89 && b.mid(1, 3) == "PNG") return QStringLiteral("png");
    if (b.size() >= 3 && at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF)
        return QStringLiteral("jpg");
    if (b.size() >= 12 && b.left(4) == "RIFF" && b.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return {};
}

QString ImagePicker::_extension(const QString& name)
{
    return QFileInfo(name).suffix().toLower();
}

void ImagePicker::take_path(const QString& path)
{
    if (path.isEmpty()) return;
    const QString ext = _extension(path);
    // "foto.gif" is refused unopened, while a bare "foto" or a content address goes on to the
    // signature check.
    if (!ext.isEmpty() && !EXTENSIONS.contains(ext) && !path.startsWith(QLatin1String("content://"))) {
        emit failed(MSG_FORMAT);
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        emit failed(MSG_UNREADABLE);
        return;
    }
    // Never read more than one byte past the limit: a huge file is refused unread.
    const QByteArray bytes = f.read(MAX_FILE + 1);
    if (bytes.isEmpty()) {
        emit failed(MSG_UNREADABLE);
        return;
    }
    // Exactly 12582912 bytes pass; the extra byte asked for above is what reveals a larger file.
    if (bytes.size() > MAX_FILE) {
        emit failed(MSG_TOO_BIG);
        return;
    }
    // The signature need not match the extension: a JPEG named "a.png" passes and keeps its name.
    const QString kind = sniff(bytes);
    if (kind.isEmpty()) {
        emit failed(MSG_FORMAT);
        return;
    }
    QString name = QFileInfo(path).fileName();
    // A content address ending in "1234" with JPEG bytes is reported as "foto.jpg".
    if (!EXTENSIONS.contains(_extension(name))) name = QStringLiteral("foto.") + kind;
    emit picked(bytes, name);
}

void ImagePicker::take_page_answer(const QVariantList& args)
{
    if (args.size() < 3) {
        emit failed(MSG_UNREADABLE);
        return;
    }
    const QString kind = args.at(0).toString();
    if (kind == QLatin1String("ok")) {
        const QByteArray bytes = QByteArray::fromBase64(args.at(1).toString().toLatin1());
        const QString name = args.at(2).toString();
        const QString ext = _extension(name);
        if (bytes.isEmpty()) emit failed(MSG_UNREADABLE);
        else if (!ext.isEmpty() && !EXTENSIONS.contains(ext)) emit failed(MSG_FORMAT);
        else emit picked(bytes, name);
    } else if (kind == QLatin1String("error")) {
        // The second argument is the message itself here, not picture data. Any other kind ends
        // without a signal.
        emit failed(args.at(1).toString());
    }
}

void ImagePicker::take_android_answer(const QString& kind, const QString& data)
{
    if (kind == QLatin1String("cancel")) return;
    if (kind != QLatin1String("ok")) {
        emit failed(MSG_ANDROID_FAILED);
        return;
    }
    const QByteArray bytes = QByteArray::fromBase64(data.toLatin1());
    if (bytes.isEmpty() || sniff(bytes).isEmpty()) {
        emit failed(MSG_ANDROID_UNREADABLE);
        return;
    }
    // The answer carries no file name, so this fixed one is used whichever signature was found.
    emit picked(bytes, QStringLiteral("foto.jpg"));
}

}  // namespace profile
