#pragma once

#include <QByteArray>
#include <QString>

namespace standin {

// The news the game server publishes at "/news": the file news.json in the stand-in's data
// folder, read at every request so it can be edited while the server runs. A missing file is
// written with a few items first. The bytes go out as they are (within MAX_BYTES): the game
// takes care of a feed that is not what it expects.
class NewsFile {
public:
    inline static constexpr char FILE_NAME[] = "news.json";
    inline static constexpr qint64 MAX_BYTES = 4 * 1024 * 1024;

    static QByteArray default_feed();
    // The feed's bytes, or empty when the file cannot be read or is too large.
    static QByteArray read(const QString& data_dir);
};

}  // namespace standin
