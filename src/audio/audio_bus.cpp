/*
 * Holds each bus's own level and mute, and works out what is heard by walking `_feeds` up to the
 * bus that feeds nothing. Nothing is cached along the chain, so a query reflects the current state
 * of each bus on it. The setters emit `changed` only when a value differs.
 */
#include "audio/audio_bus.h"

#include <algorithm>
#include <cmath>

namespace audio {

AudioBus::AudioBus(QString name, AudioBus* feeds, QObject* parent)
    : QObject(parent), _name(std::move(name)), _feeds(feeds)
{
    if (_feeds) connect(_feeds, &AudioBus::changed, this, &AudioBus::changed);
}

void AudioBus::set_gain_db(double db)
{
    if (!std::isfinite(db) || db == _gain_db) return;
    _gain_db = db;
    emit changed();
}

void AudioBus::set_muted(bool muted)
{
    if (muted == _muted) return;
    _muted = muted;
    emit changed();
}

void AudioBus::set_level(double linear, bool muted)
{
    // Non-finite input is replaced first because clamp would let NaN through. So 1.5 gives 0 dB,
    // while 0 gives -80 dB plus the mute.
    const double level = std::clamp(std::isfinite(linear) ? linear : 0.0, 0.0, 1.0);
    const double db = linear_to_db(level);
    const bool mute = muted || level <= 0.0;
    if (db == _gain_db && mute == _muted) return;
    // Both fields are stored before the signal, so listeners never read a half-applied setting.
    _gain_db = db;
    _muted = mute;
    emit changed();
}

bool AudioBus::chain_muted() const
{
    for (const AudioBus* b = this; b; b = b->_feeds) {
        if (b->_muted) return true;
    }
    return false;
}

double AudioBus::chain_db() const
{
    double db = 0.0;
    for (const AudioBus* b = this; b; b = b->_feeds) db += b->_gain_db;
    return db;
}

double AudioBus::effective_gain() const
{
    if (chain_muted()) return 0.0;
    double gain = 1.0;
    for (const AudioBus* b = this; b; b = b->_feeds) gain *= db_to_linear(b->_gain_db);
    return gain;
}

double AudioBus::db_to_linear(double db)
{
    return std::pow(10.0, db / 20.0);
}

double AudioBus::linear_to_db(double linear)
{
    return 20.0 * std::log10(std::max(linear, MIN_LINEAR));
}

}  // namespace audio
