#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

#include <QFileDialog>
class QWidget;

namespace profile {

// The other platforms' ways of picking a picture, behind one seam: a browser page (a hidden
// file input whose answer comes back through a page callback) and the Android plug-in
// (`pickImage` answered by `image_picked`). The desktop build has neither; tests use fakes.
class PickerPlatform : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool is_web() const { return false; }
    // True on Android once the plug-in with image picking is found.
    virtual bool android_picker() const { return false; }
    virtual void start_page_pick() {}
    virtual void start_android_pick() {}

signals:
    // The page callback's arguments: kind, payload, file name.
    void page_answered(const QVariantList& args);
    void android_answered(const QString& kind, const QString& data);
};

// Lets the player choose a picture file for the profile photo and hands back its raw bytes,
// node "ImagePicker". Checks extension, size and (desktop and Android) the signature;
// decoding is the crop editor's. Every refusal is a `failed` message in Portuguese; a
// cancelled pick says nothing.
class ImagePicker : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ImagePicker";
    inline static constexpr char DIALOG_NAME[] = "AvatarFileDialog";
    static constexpr qint64 MAX_FILE = 12 * 1024 * 1024;
    inline static const QStringList EXTENSIONS{"png", "jpg", "jpeg", "webp"};

    inline static const QString MSG_FORMAT =
        QStringLiteral("Formato não aceito. Use PNG, JPG ou WebP.");
    inline static const QString MSG_UNREADABLE = QStringLiteral("Não foi possível ler o arquivo.");
    inline static const QString MSG_TOO_BIG =
        QStringLiteral("Arquivo grande demais (máximo 12 MB).");
    inline static const QString MSG_ANDROID_UNREADABLE =
        QStringLiteral("Não foi possível ler a foto.");
    inline static const QString MSG_ANDROID_FAILED =
        QStringLiteral("Não foi possível abrir essa foto. Tente outra.");

    explicit ImagePicker(QObject* parent = nullptr);

    // `platform`: the page or Android seam (none on the desktop); `dialog_parent`: the
    // window the desktop dialog is centred on.
    void setup(PickerPlatform* platform = nullptr, QWidget* dialog_parent = nullptr);

    void open();

    // "png", "jpg", "webp" or "".
    static QString sniff(const QByteArray& bytes);

    // The three answers, public so that each path can be driven without its platform.
    void take_path(const QString& path);
    void take_page_answer(const QVariantList& args);
    void take_android_answer(const QString& kind, const QString& data);

    QFileDialog* dialog() const { return _dialog; }

signals:
    void picked(const QByteArray& bytes, const QString& filename);
    void failed(const QString& message);

private:
    static QString _extension(const QString& name);

    QPointer<PickerPlatform> _platform;
    QPointer<QWidget> _dialog_parent;
    QPointer<QFileDialog> _dialog;
};

}  // namespace profile
