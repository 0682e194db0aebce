#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veldor"));
    QApplication::setApplicationDisplayName(QStringLiteral("VELDOR Rivoru"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("VELDOR Rivoru"));
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}
