/*
 * Chains Qt animations that drive a banner's opacity and scale, with the banner as both their
 * owner and their target. The entrance lasts as long as its longer half, so the whole run takes
 * 180 + 2300 + 400 = 2880 ms.
 */
#include "social/banner_motion.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include "social/emote_banner.h"

namespace social {

namespace {

QVariantAnimation* tween(QObject* group, int ms, double from, double to)
{
    auto* a = new QVariantAnimation(group);
    // Both ends are doubles, so the values in between arrive as doubles too.
    a->setDuration(ms);
    a->setStartValue(from);
    a->setEndValue(to);
    return a;
}

}  // namespace

void BannerMotion::play(EmoteBanner* banner)
{
    // Set by hand so that the banner is already clear and small before the first animation step.
    banner->set_opacity(0.0);
    banner->set_scale(START_SCALE);
    auto* seq = new QSequentialAnimationGroup(banner);
    auto* in = new QParallelAnimationGroup(seq);
    auto* fade_in = tween(in, FADE_IN_MS, 0.0, 1.0);
    QObject::connect(fade_in, &QVariantAnimation::valueChanged, banner,
                     [banner](const QVariant& v) { banner->set_opacity(v.toDouble()); });
    auto* grow = tween(in, GROW_MS, START_SCALE, 1.0);
    // OutBack overshoots, so set_scale briefly receives values above 1.0.
    grow->setEasingCurve(QEasingCurve::OutBack);
    QObject::connect(grow, &QVariantAnimation::valueChanged, banner,
                     [banner](const QVariant& v) { banner->set_scale(v.toDouble()); });
    in->addAnimation(fade_in);
    in->addAnimation(grow);
    seq->addAnimation(in);
    seq->addPause(STAY_MS);
    auto* fade_out = tween(seq, FADE_OUT_MS, 1.0, 0.0);
    QObject::connect(fade_out, &QVariantAnimation::valueChanged, banner,
                     [banner](const QVariant& v) { banner->set_opacity(v.toDouble()); });
    QObject::connect(fade_out, &QAbstractAnimation::stateChanged, banner,
                     [banner](QAbstractAnimation::State s) {
                         if (s == QAbstractAnimation::Running) banner->setProperty(LEAVING, true);
                     });
    seq->addAnimation(fade_out);
    // deleteLater lets the signal return first; the sequence then goes with its parent, the
    // banner.
    QObject::connect(seq, &QAbstractAnimation::finished, banner, &QObject::deleteLater);
    seq->start();
}

}  // namespace social
