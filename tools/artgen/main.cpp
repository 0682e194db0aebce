// veldor-artgen: paints every picture the game loads into an assets folder.
//
//   veldor-artgen --out <assets dir> [--fonts <fontsource dir>] [--only <text>]
//
// Each picture is an independent job; jobs run on all cores. A job whose picture does not
// come out at its promised size fails the run, so a wrong size never reaches the game.

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "artgen/art_catalog.h"
#include "artgen/fonts.h"

// Returns 0 when everything was written, 1 when any picture or data file failed, and 2 when --out
// is missing. One failure does not stop the others, so a run reports every problem it meets.
int main(int argc, char** argv)
{
    // Lets the tool run without a display. It must be set before the application object is
    // created, which reads it; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption out_opt("out", "Assets folder to write into.", "dir");
    QCommandLineOption fonts_opt("fonts", "Folder of the fontsource packages.", "dir");
    QCommandLineOption only_opt("only", "Paint only pictures whose path contains this.", "text");
    parser.addOptions({out_opt, fonts_opt, only_opt});
    parser.process(app);
    if (!parser.isSet(out_opt)) {
        std::fprintf(stderr, "veldor-artgen: --out is required\n");
        return 2;
    }
    const QDir out(parser.value(out_opt));
    // Fonts are loaded here, before any worker starts, because jobs may draw text.
    artgen::Fonts::load(parser.value(fonts_opt));

    std::vector<artgen::ArtJob> jobs = artgen::ArtCatalog::jobs();
    if (parser.isSet(only_opt)) {
        const QString only = parser.value(only_opt);
        // The list must be final before the threads start: they read it without a lock.
        std::erase_if(jobs, [&](const artgen::ArtJob& j) { return !j.path.contains(only); });
    }

    QElapsedTimer timer;
    timer.start();
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex log;
    const auto worker = [&] {
        // The atomic increment hands each index to exactly one thread. With three jobs and two
        // threads, 0 to 2 are painted and the values 3 and 4 end the loops.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const artgen::ArtJob& job = jobs[i];
            const QImage image = job.paint();
            const QString file = out.filePath(job.path);
            QDir().mkpath(QFileInfo(file).path());
            QString error;
            // Checked before writing, so a picture of the wrong size leaves no new file. A null
            // image has size 0x0 and is caught here too.
            if (image.size() != job.size)
                error = QStringLiteral("painted %1x%2, promised %3x%4")
                            .arg(image.width())
                            .arg(image.height())
                            .arg(job.size.width())
                            .arg(job.size.height());
            else if (!QImageWriter(file, "png").write(image))
                error = QStringLiteral("could not write");
            if (!error.isEmpty()) {
                ++failures;
                // The lock covers only the message; painting and writing stay parallel.
                const std::lock_guard lock(log);
                std::fprintf(stderr, "veldor-artgen: %s: %s\n", qPrintable(job.path),
                             qPrintable(error));
            }
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of one
    // thread.
    const unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    // Data files are made one after another on the main thread, once all the pictures are done.
    for (const artgen::DataJob& d : artgen::ArtCatalog::data()) {
        if (parser.isSet(only_opt) && !d.path.contains(parser.value(only_opt))) continue;
        const QString file = out.filePath(d.path);
        QDir().mkpath(QFileInfo(file).path());
        // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
        // as it was.
        QSaveFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(d.make()) < 0 || !f.commit()) {
            ++failures;
            std::fprintf(stderr, "veldor-artgen: %s: could not write\n", qPrintable(d.path));
        }
    }
    std::printf("veldor-artgen: %zu pictures in %lld ms\n", jobs.size(),
                static_cast<long long>(timer.elapsed()));
    return failures == 0 ? 0 : 1;
}
