#pragma once

#include <QObject>
#include <QVariant>

namespace platform {

// Node marks: small named facts one part sets on a widget or object and another part reads
// (a modal says it is a modal, a sprite says it can sleep). They live in dynamic properties
// under a prefix, so a mark named like a Qt property ("modal") never collides with it.
inline constexpr char MARK_NO_BACK_PULSE[] = "no_back_pulse";
inline constexpr char MARK_ART_SRC[] = "art_src";
inline constexpr char MARK_TITLE[] = "title";
inline constexpr char MARK_BACK_STYLE[] = "back_style";
inline constexpr char MARK_REF_FULL[] = "ref_full";
inline constexpr char MARK_MODAL[] = "modal";
inline constexpr char MARK_BOX[] = "box";
inline constexpr char MARK_ART[] = "art";
inline constexpr char MARK_SLEEPY[] = "sleepy";
inline constexpr char MARK_SLEEPY_PATH[] = "sleepy_path";

// An invalid value removes the mark. A null object is ignored (reads give nothing).
void set_mark(QObject* object, const char* name, const QVariant& value = true);
QVariant mark(const QObject* object, const char* name);
bool has_mark(const QObject* object, const char* name);
void clear_mark(QObject* object, const char* name);

}  // namespace platform
