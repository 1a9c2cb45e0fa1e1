#pragma once
#include <QString>

namespace domv::report {

struct ReportLayout;

// Bounds that keep a stored layout from crashing, hanging or exhausting the
// program: layouts come from the shared report database.
namespace ReportLimits {

// Nesting of an expression (brackets, signs, calls) and height of its tree.
inline constexpr int kMaxExpressionNesting = 200;
inline constexpr int kMaxExpressionHeight = 1000;
// Rich text: tables inside tables cost twice the time per level.
inline constexpr int kMaxTableNesting = 8;
inline constexpr int kMaxBlockNesting = 32;
inline constexpr qsizetype kMaxRichTextLength = 1'000'000;

// The German reason why a rich text is refused; empty when it may be laid out.
QString richTextProblem(const QString& html);
// A refused rich text shown as what it says: tags dropped, nothing laid out.
QString richTextAsPlain(const QString& html);
// The German reason why the child bands of a layout cannot be printed (a band
// that follows itself through its children); empty when none.
QString childCycleProblem(const ReportLayout& layout);
// Everything a layout is checked for before it is printed or saved: its
// expressions, its child bands and its rich texts.
QString layoutProblem(const ReportLayout& layout);

}
}
