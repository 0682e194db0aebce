#pragma once

#include <QObject>
#include <QString>

namespace audio {

// Names of the buses the home hub creates and the players attach to. The master bus is bus 0.
inline constexpr char MASTER_BUS[] = "Master";
inline constexpr char MUSIC_BUS[] = "Music";
inline constexpr char EFFECTS_BUS[] = "Effects";

// Linear levels below this count as silence when turned into decibels (-80 dB).
inline constexpr double MIN_LINEAR = 0.0001;

// One audio bus: a level in decibels and a mute, chained to the bus it feeds (the master bus
// has none). What a player on this bus is heard at is the product of the linear gains along
// the chain, and nothing at all when any bus of the chain is muted. `changed` fires for a
// change here or anywhere up the chain, so attached players refresh their volume.
class AudioBus : public QObject {
    Q_OBJECT

public:
    explicit AudioBus(QString name, AudioBus* feeds = nullptr, QObject* parent = nullptr);

    const QString& name() const { return _name; }
    AudioBus* feeds() const { return _feeds; }

    double gain_db() const { return _gain_db; }
    void set_gain_db(double db);
    bool muted() const { return _muted; }
    void set_muted(bool muted);
    // The settings rule: a 0..1 level becomes its decibel value (taken as at least
    // MIN_LINEAR), and the bus is muted by the flag or by a level of 0. One `changed` at most.
    void set_level(double linear, bool muted);

    // True when this bus or one it feeds is muted.
    bool chain_muted() const;
    // Sum of the levels along the chain, in dB (mutes ignored).
    double chain_db() const;
    // Linear gain heard through the chain: 0 when muted.
    double effective_gain() const;

    static double db_to_linear(double db);
    // A linear level in dB, taking it as at least MIN_LINEAR.
    static double linear_to_db(double linear);

signals:
    void changed();

private:
    QString _name;
    AudioBus* _feeds = nullptr;
    double _gain_db = 0.0;
    bool _muted = false;
};

}  // namespace audio
